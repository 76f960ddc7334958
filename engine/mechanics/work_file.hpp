#pragma once
// The work file KURVO.WRK: one 796-byte binary record per step of the
// swept-path computation, holding the travelled distance and the path-frame
// positions of the nine output points of every unit. The computation writes
// it from the start each time; the drawing reads it back record by record.
//
// Record layout, all 32-bit IEEE floats, little-endian:
//   1 value       travelled distance along the steering path (m)
//   9 x 11 values x of output points 1 to 9, eleven units per point
//   9 x 11 values y of output points 1 to 9, in the same order
// Each record is framed on disk by the binary record framing of RecordFile.

#include "engine/vehicles/vehicle.hpp"
#include "platform/files/record_file.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

inline constexpr int kOutputPoints = 9;
inline constexpr std::size_t kWorkRecordValues = 1 + 2 * kOutputPoints * kMaxUnits;
inline constexpr std::size_t kWorkRecordBytes = 4 * kWorkRecordValues;
static_assert(kWorkRecordBytes == 796);

// One step of the computation. x[p][u] is output point p+1 of unit u+1.
struct WorkRecord {
  float distance = 0;
  std::array<std::array<float, kMaxUnits>, kOutputPoints> x{};
  std::array<std::array<float, kMaxUnits>, kOutputPoints> y{};
};

[[nodiscard]] std::array<std::uint8_t, kWorkRecordBytes> encode_work_record(const WorkRecord& record);
// Decodes exactly kWorkRecordBytes bytes; false for any other length.
[[nodiscard]] bool decode_work_record(std::span<const std::uint8_t> bytes, WorkRecord& record);

enum class WorkFileStatus {
  Ok,
  EndOfFile,
  Damaged,  // a record of another length, or a broken frame
  Error,    // the file could not be read
};

// Appends one record at the current position of an open binary work file.
[[nodiscard]] platform::FileResult write_work_record(platform::RecordFile& file, const WorkRecord& record);
// Reads the next record; `record` is left unchanged unless the result is Ok.
[[nodiscard]] WorkFileStatus read_work_record(platform::RecordFile& file, WorkRecord& record);

}  // namespace engine
