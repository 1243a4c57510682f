#include "engine/update/remote_directory.h"

#include "engine/update/entry_spans.h"

namespace {

// A read that failed for want of bytes asks for them, up to where the tail
// already held begins (whatever lies between comes along).
RemoteDirectory NeedMore(uint64_t first, uint64_t end) {
  RemoteDirectory directory;
  directory.state = RemoteDirectory::State::kNeedMore;
  directory.needFirst = first;
  directory.needEnd = end;
  return directory;
}

RemoteDirectory Refused(DirectoryStatus status) {
  RemoteDirectory directory;
  directory.status = status == DirectoryStatus::kOk ? DirectoryStatus::kMalformed : status;
  return directory;
}

}  // namespace

RemoteDirectory ReadRemoteDirectory(HeldBytes& held) {
  const uint64_t total = held.total();
  const uint64_t tailFirst = total > kDirectoryTailSize ? total - kDirectoryTailSize : 0;
  const ArchiveBytes bytes = held.View();
  RemoteDirectory directory;
  DirectoryStatus status = LocateCentralDirectory(bytes, directory.where);
  if (status == DirectoryStatus::kReadFailed && held.missingEnd() != 0) {
    const uint64_t first = held.missingFirst();
    return NeedMore(first, held.missingEnd() > tailFirst ? held.missingEnd() : tailFirst);
  }
  if (status != DirectoryStatus::kOk) return Refused(status);
  const DirectoryLocation& where = directory.where;
  if (!held.Holds(where.offset, where.offset + where.size)) {
    const uint64_t end = where.offset + where.size;
    return NeedMore(where.offset, end > tailFirst ? end : tailFirst);
  }
  status = ReadCentralEntries(bytes, where, directory.entries);
  if (status != DirectoryStatus::kOk) return Refused(status);
  if (!EntrySpansAreSound(directory.entries, where.offset)) return Refused(DirectoryStatus::kMalformed);
  directory.state = RemoteDirectory::State::kRead;
  return directory;
}
