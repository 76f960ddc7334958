/*
 * Writes a region of a 32-bit image as a PNG in one pass over its rows after a first pass that
 * gathers the region's colours. With at most 256 colours the file is a palette image, otherwise
 * 8-bit red, green and blue. The signature, IHDR and any PLTE go out first; each row is then built
 * with a zero filter byte and fed to Packer, which deflates it and writes its output as IDAT
 * chunks; IEND closes the file. Alpha is forced to 0xff, so colours that differ only in alpha
 * count as one.
 */
#include "plotdriver/qt/png_stream.hpp"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace plotdriver::qt {

namespace {

// Big-endian, as PNG stores lengths and sizes: 258 is written as 00 00 01 02.
void put32(unsigned char* at, std::uint32_t value) {
  at[0] = static_cast<unsigned char>(value >> 24);
  at[1] = static_cast<unsigned char>(value >> 16);
  at[2] = static_cast<unsigned char>(value >> 8);
  at[3] = static_cast<unsigned char>(value);
}

// One chunk: its length, its type, its data and the check sum of the two.
void put_chunk(std::ostream& out, const char (&type)[5], const unsigned char* data, std::size_t size) {
  std::array<unsigned char, 8> head{};
  put32(head.data(), static_cast<std::uint32_t>(size));
  for (int i = 0; i < 4; ++i) head[4 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(type[i]);
  // The check sum covers the type and the data but not the length; crc32 goes on from the type's
  // sum over the data.
  uLong crc = crc32(0L, head.data() + 4, 4);
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  std::array<unsigned char, 4> tail{};
  put32(tail.data(), static_cast<std::uint32_t>(crc));
  out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
  if (size > 0) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
}

// The colours of the region in the order met and each one's place among
// them; false when there are more than 256.
bool colour_table(const QImage& image, const QRect& region, std::vector<QRgb>& table,
                  std::unordered_map<QRgb, unsigned char>& index) {
  bool any = false;
  QRgb last = 0;
  for (int y = region.top(); y <= region.bottom(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + region.left();
    for (int x = 0; x < region.width(); ++x) {
      const QRgb c = in[x] | 0xff000000u;
      // A run of one colour skips the map; any keeps the first pixel from being compared with the
      // initial 0.
      if (any && c == last) continue;
      if (index.try_emplace(c, static_cast<unsigned char>(table.size())).second) {
        // The 257th new colour returns false, and write_png then writes red, green and blue
        // without reading table or index.
        if (table.size() == 256) return false;
        table.push_back(c);
      }
      any = true;
      last = c;
    }
  }
  return true;
}

// Packs rows and writes what comes out in chunks of image data.
class Packer {
 public:
  // If initialisation fails, ok_ stays false: every add and finish returns false and the
  // destructor skips deflateEnd.
  explicit Packer(std::ostream& out) : out_(out) { ok_ = deflateInit(&z_, Z_BEST_SPEED) == Z_OK; }
  ~Packer() {
    if (ok_) deflateEnd(&z_);
  }
  Packer(const Packer&) = delete;
  Packer& operator=(const Packer&) = delete;

  bool add(const unsigned char* data, std::size_t size) { return pack(data, size, Z_NO_FLUSH); }
  bool finish() { return pack(nullptr, 0, Z_FINISH); }

 private:
  // Output stays in buffer_ between calls, so every IDAT chunk but the last holds a full buffer.
  bool pack(const unsigned char* data, std::size_t size, int flush) {
    if (!ok_) return false;
    z_.next_in = const_cast<unsigned char*>(data);
    z_.avail_in = static_cast<uInt>(size);
    for (;;) {
      z_.next_out = buffer_.data() + used_;
      z_.avail_out = static_cast<uInt>(buffer_.size() - used_);
      const int status = deflate(&z_, flush);
      // The assignment returns false and also makes every later call fail.
      if (status == Z_STREAM_ERROR) return ok_ = false;
      used_ = buffer_.size() - z_.avail_out;
      // A chunk goes out when the buffer is full, or at the end when anything is left; an end with
      // an empty buffer writes no empty chunk.
      if (used_ == buffer_.size() || (status == Z_STREAM_END && used_ > 0)) {
        put_chunk(out_, "IDAT", buffer_.data(), used_);
        used_ = 0;
      }
      if (status == Z_STREAM_END) return true;
      // Room left after the input is used means deflate has nothing more to give yet; under
      // Z_FINISH the loop runs on until Z_STREAM_END.
      if (z_.avail_in == 0 && z_.avail_out > 0 && flush == Z_NO_FLUSH) return true;
    }
  }

  std::ostream& out_;
  z_stream z_{};
  // 65536 bytes, the most data one IDAT chunk gets.
  std::array<unsigned char, 1 << 16> buffer_{};
  std::size_t used_ = 0;
  bool ok_ = false;
};

}  // namespace

bool write_png(const QImage& image, const QRect& region, std::ostream& out) {
  if ((image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) || region.isEmpty() ||
      !image.rect().contains(region))
    return false;
  std::vector<QRgb> table;
  std::unordered_map<QRgb, unsigned char> index;
  // On false, table and index hold only part of the colours and are not used.
  const bool palette = colour_table(image, region, table, index);

  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.write(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
  // Bytes 10 to 12 stay 0: compression method 0, filter method 0, no interlace.
  std::array<unsigned char, 13> header{};
  put32(header.data(), static_cast<std::uint32_t>(region.width()));
  put32(header.data() + 4, static_cast<std::uint32_t>(region.height()));
  header[8] = 8;                // bits a sample
  header[9] = palette ? 3 : 2;  // a palette, or red, green and blue
  put_chunk(out, "IHDR", header.data(), header.size());
  if (palette) {
    std::vector<unsigned char> colours;
    for (const QRgb c : table) colours.insert(colours.end(), {static_cast<unsigned char>(qRed(c)),
                                                              static_cast<unsigned char>(qGreen(c)),
                                                              static_cast<unsigned char>(qBlue(c))});
    put_chunk(out, "PLTE", colours.data(), colours.size());
  }

  // Each row is its filter (none) and its pixels.
  Packer packer(out);
  // A filter byte, then a byte a pixel or three: a region 100 wide takes 101 or 301 bytes a row.
  std::vector<unsigned char> row(1 + static_cast<std::size_t>(region.width()) * (palette ? 1 : 3));
  QRgb last = 0;
  unsigned char last_index = 0;
  bool any = false;
  // A failed stream stops the rows at once.
  for (int y = region.top(); y <= region.bottom() && out; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + region.left();
    unsigned char* to = row.data() + 1;
    for (int x = 0; x < region.width(); ++x) {
      const QRgb c = in[x] | 0xff000000u;
      if (palette) {
        if (!any || c != last) {
          // The lookup always finds the colour, since colour_table entered every colour of the
          // region when it returned true.
          last_index = index.find(c)->second;
          last = c;
          any = true;
        }
        *to++ = last_index;
      } else {
        *to++ = static_cast<unsigned char>(qRed(c));
        *to++ = static_cast<unsigned char>(qGreen(c));
        *to++ = static_cast<unsigned char>(qBlue(c));
      }
    }
    if (!packer.add(row.data(), row.size())) return false;
  }
  // finish writes the last IDAT chunk, which has to come before IEND.
  if (!out || !packer.finish()) return false;
  put_chunk(out, "IEND", nullptr, 0);
  return static_cast<bool>(out);
}

}  // namespace plotdriver::qt
