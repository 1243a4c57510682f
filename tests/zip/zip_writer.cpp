#include "tests/zip/zip_writer.h"

#include <zlib.h>

namespace {

void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Put64(std::string& out, uint64_t v) {
  Put32(out, static_cast<uint32_t>(v));
  Put32(out, static_cast<uint32_t>(v >> 32));
}

uint32_t CrcOf(const CraftedEntry& e) {
  uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(e.data.data()),
                       static_cast<uInt>(e.data.size()));
  return e.wrongCrc ? crc ^ 0xFFFFFFFFu : crc;
}

constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// Raw deflate data, as ZIP entries hold it: no zlib header or trailer.
constexpr int kRawDeflateWindowBits = -15;
constexpr int kDefaultMemLevel = 8;

// The entry's bytes as the archive holds them.
std::string PayloadOf(const CraftedEntry& e) {
  if (!e.deflated) return e.data;
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawDeflateWindowBits, kDefaultMemLevel,
               Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, static_cast<uLong>(e.data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.data.data()));
  stream.avail_in = static_cast<uInt>(e.data.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

uint16_t MethodOf(const CraftedEntry& e) { return e.deflated ? kDeflated : kStored; }

uint64_t SizeOf(const CraftedEntry& e) {
  return e.declaredSize >= 0 ? static_cast<uint64_t>(e.declaredSize) : e.data.size();
}

std::string ExtraOf(const CraftedEntry& e) {
  std::string extra;
  if (e.zip64Size) {
    Put16(extra, 0x0001);
    Put16(extra, 8);
    Put64(extra, SizeOf(e));
  }
  return extra + e.extra;
}

uint32_t Size32(const CraftedEntry& e) {
  return e.zip64Size ? 0xFFFFFFFFu : static_cast<uint32_t>(SizeOf(e));
}

}  // namespace

std::string ZipWriter::LocalRecord(const CraftedEntry& e) {
  const std::string extra = ExtraOf(e);
  const std::string payload = PayloadOf(e);
  std::string out;
  Put32(out, 0x04034b50);
  Put16(out, e.zip64Size ? 45 : 20);
  Put16(out, e.flags);
  Put16(out, MethodOf(e));
  Put16(out, e.dosTime);
  Put16(out, e.dosDate);
  Put32(out, CrcOf(e));
  Put32(out, static_cast<uint32_t>(payload.size()));
  Put32(out, Size32(e));
  Put16(out, static_cast<uint32_t>(e.name.size()));
  Put16(out, static_cast<uint32_t>(extra.size()));
  return out + e.name + extra + payload;
}

uint64_t ZipWriter::AddLocal(const CraftedEntry& entry) {
  const uint64_t offset = bytes_.size();
  bytes_ += LocalRecord(entry);
  return offset;
}

void ZipWriter::AddCentral(const CraftedEntry& e, uint64_t localOffset) {
  const std::string extra = ExtraOf(e);
  Put32(central_, 0x02014b50);
  Put16(central_, static_cast<uint32_t>(e.madeBySystem) << 8 | 20);
  Put16(central_, e.zip64Size ? 45 : 20);
  Put16(central_, e.flags);
  Put16(central_, MethodOf(e));
  Put16(central_, e.dosTime);
  Put16(central_, e.dosDate);
  Put32(central_, CrcOf(e));
  Put32(central_, static_cast<uint32_t>(PayloadOf(e).size()));
  Put32(central_, Size32(e));
  Put16(central_, static_cast<uint32_t>(e.name.size()));
  Put16(central_, static_cast<uint32_t>(extra.size()));
  Put16(central_, 0);  // comment
  Put16(central_, 0);  // disk
  Put16(central_, 0);  // internal attributes
  Put32(central_, e.externalAttributes);
  Put32(central_, static_cast<uint32_t>(localOffset));
  central_ += e.name + extra;
  ++count_;
}

std::string ZipWriter::Finish(const std::string& comment) {
  const uint64_t directoryOffset = bytes_.size();
  std::string out = bytes_ + central_;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, count_);
  Put16(out, count_);
  Put32(out, static_cast<uint32_t>(central_.size()));
  Put32(out, static_cast<uint32_t>(directoryOffset));
  Put16(out, static_cast<uint32_t>(comment.size()));
  return out + comment;
}

std::string CraftZip(const std::vector<CraftedEntry>& entries) {
  ZipWriter writer;
  std::vector<uint64_t> offsets;
  for (const CraftedEntry& e : entries) offsets.push_back(writer.AddLocal(e));
  for (size_t i = 0; i < entries.size(); ++i) writer.AddCentral(entries[i], offsets[i]);
  return writer.Finish();
}

std::string TimestampExtra(uint8_t flags, const std::vector<int32_t>& values) {
  std::string out;
  Put16(out, 0x5455);
  Put16(out, static_cast<uint32_t>(1 + 4 * values.size()));
  out += static_cast<char>(flags);
  for (int32_t v : values) Put32(out, static_cast<uint32_t>(v));
  return out;
}
