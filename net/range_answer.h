#pragma once
#include <cstdint>
#include <string>

// Whether an answer to a single-range request is exactly the part asked
// for, of the entity first seen. Parts of an entity may only be combined
// under the same strong validator: its strong ETag when it had one, else
// its Last-Modified date; an answer that names another one, or none, is
// of another (or an unknown) entity.

// What the first answer said of the entity.
struct EntityFacts {
  uint64_t total = 0;
  std::string etag;          // as sent, quotes included; a weak tag is not used
  std::string lastModified;
};

// What one answer said.
struct PartAnswer {
  long status = 0;
  std::string contentRange;
  std::string contentEncoding;
  std::string etag;
  std::string lastModified;
};

enum class PartVerdict {
  kExact,    // 206 with exactly the bytes asked, of the same entity
  kWhole,    // 200: the server sent the whole entity instead
  kRefused,  // anything else
};

// The validator sent as If-Range for later parts; "" when the entity names
// none that may be used.
std::string PartValidator(const EntityFacts& entity);

// The answer to "bytes=first-last" (last inclusive).
PartVerdict JudgePart(const EntityFacts& entity, uint64_t first, uint64_t last,
                      const PartAnswer& answer);

// The answer to the first request, "bytes=-suffix" or "bytes=first-last"
// (suffix 0): a 206 naming the entity's total, no content coding and a
// usable validator. Fills `entity` (and the range it holds) from it.
struct FirstPart {
  PartVerdict verdict = PartVerdict::kRefused;
  EntityFacts entity;
  uint64_t first = 0;
  uint64_t last = 0;
};
FirstPart JudgeFirstPart(uint64_t suffix, uint64_t first, uint64_t last, const PartAnswer& answer);
