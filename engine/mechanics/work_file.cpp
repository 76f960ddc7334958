#include "engine/mechanics/work_file.hpp"

#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {

namespace {

void put_float(std::uint8_t*& out, float v) {
  const auto bits = std::bit_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) *out++ = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFFu);
}

float get_float(const std::uint8_t*& in) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(*in++) << (8 * i);
  return std::bit_cast<float>(bits);
}

}  // namespace

std::array<std::uint8_t, kWorkRecordBytes> encode_work_record(const WorkRecord& record) {
  std::array<std::uint8_t, kWorkRecordBytes> bytes;
  std::uint8_t* out = bytes.data();
  // Every step writes a record: where floats are little-endian already, the
  // values are copied as they lie (the arrays hold no padding).
  if constexpr (std::endian::native == std::endian::little && sizeof(WorkRecord) == kWorkRecordBytes) {
    std::memcpy(out, &record.distance, 4);
    std::memcpy(out + 4, record.x.data(), sizeof record.x);
    std::memcpy(out + 4 + sizeof record.x, record.y.data(), sizeof record.y);
    return bytes;
  }
  put_float(out, record.distance);
  for (const auto& point : record.x)
    for (const float v : point) put_float(out, v);
  for (const auto& point : record.y)
    for (const float v : point) put_float(out, v);
  return bytes;
}

bool decode_work_record(std::span<const std::uint8_t> bytes, WorkRecord& record) {
  if (bytes.size() != kWorkRecordBytes) return false;
  const std::uint8_t* in = bytes.data();
  if constexpr (std::endian::native == std::endian::little && sizeof(WorkRecord) == kWorkRecordBytes) {
    std::memcpy(&record.distance, in, 4);
    std::memcpy(record.x.data(), in + 4, sizeof record.x);
    std::memcpy(record.y.data(), in + 4 + sizeof record.x, sizeof record.y);
    return true;
  }
  record.distance = get_float(in);
  for (auto& point : record.x)
    for (float& v : point) v = get_float(in);
  for (auto& point : record.y)
    for (float& v : point) v = get_float(in);
  return true;
}

platform::FileResult write_work_record(platform::RecordFile& file, const WorkRecord& record) {
  return file.write_binary(encode_work_record(record));
}

WorkFileStatus read_work_record(platform::RecordFile& file, WorkRecord& record) {
  std::vector<std::uint8_t> bytes;
  // A longer length word is not worth reading: the record cannot be ours.
  if (const platform::FileResult read = file.read_binary(bytes, kWorkRecordBytes); !read) {
    if (read.at_end()) return WorkFileStatus::EndOfFile;
    return read.number == EIO || read.number == EFBIG ? WorkFileStatus::Damaged : WorkFileStatus::Error;
  }
  // Only a record of the wrong length fails to decode: checked first, so the
  // record is decoded in place and left as it was when the file is damaged.
  if (bytes.size() != kWorkRecordBytes) return WorkFileStatus::Damaged;
  (void)decode_work_record(bytes, record);
  return WorkFileStatus::Ok;
}

}  // namespace engine
