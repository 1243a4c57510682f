/*
 * Decides whether the answer to a byte-range request may be used as a part of one entity. The
 * first answer is judged before the entity is known and yields its size and version; later answers
 * must match those facts. A 200 counts as the whole body before its other fields are looked at.
 */
#include "net/range_answer.h"

#include "net/resume_decision.h"

namespace {

constexpr long kHttpOk = 200;
constexpr long kHttpPartialContent = 206;

// "identity" is no coding; anything else changes the bytes.
bool IsIdentity(const std::string& coding) { return coding.empty() || coding == "identity"; }

bool SameEntity(const EntityFacts& entity, const PartAnswer& answer) {
  // A strong tag decides alone; a matching date cannot make up for a different tag.
  if (IsStrongTag(entity.etag)) return answer.etag == entity.etag;
  return !entity.lastModified.empty() && answer.lastModified == entity.lastModified;
}

}  // namespace

std::string PartValidator(const EntityFacts& entity) {
  return IfRangeValidator(entity.etag, entity.lastModified);
}

PartVerdict JudgePart(const EntityFacts& entity, uint64_t first, uint64_t last,
                      const PartAnswer& answer) {
  if (answer.status == kHttpOk) return PartVerdict::kWhole;
  if (answer.status != kHttpPartialContent || !IsIdentity(answer.contentEncoding)) {
    return PartVerdict::kRefused;
  }
  const ContentRange range = ParseContentRange(answer.contentRange);
  if (!range.valid || range.first != first || range.last != last || range.total != entity.total) {
    return PartVerdict::kRefused;
  }
  return SameEntity(entity, answer) ? PartVerdict::kExact : PartVerdict::kRefused;
}

FirstPart JudgeFirstPart(uint64_t suffix, uint64_t first, uint64_t last, const PartAnswer& answer) {
  FirstPart part;
  if (answer.status == kHttpOk) {
    part.verdict = PartVerdict::kWhole;
    return part;
  }
  if (answer.status != kHttpPartialContent || !IsIdentity(answer.contentEncoding)) return part;
  const ContentRange range = ParseContentRange(answer.contentRange);
  if (!range.valid) return part;
  if (suffix > 0) {
    // The last `suffix` bytes, or the whole entity when it is shorter.
    const uint64_t wanted = range.total < suffix ? range.total : suffix;
    // Suffix 100 of 1000 bytes must be 900-999; of 60 bytes, 0-59. Below, an explicit end is
    // clipped: 0-499 of 300 bytes must be 0-299.
    if (range.last + 1 != range.total || range.last - range.first + 1 != wanted) return part;
  } else if (range.first != first || range.last != (last < range.total ? last : range.total - 1)) {
    return part;
  }
  part.entity.total = range.total;
  if (IsStrongTag(answer.etag)) part.entity.etag = answer.etag;
  part.entity.lastModified = answer.lastModified;
  // Without a validator, later parts could not be tied to this version. The total is already
  // filled in here, so callers must check the verdict first.
  if (PartValidator(part.entity).empty()) return part;
  part.first = range.first;
  part.last = range.last;
  part.verdict = PartVerdict::kExact;
  return part;
}
