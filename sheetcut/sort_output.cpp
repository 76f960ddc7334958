#include "sheetcut/sort_output.hpp"

#include <array>
#include <cerrno>
#include <vector>

#include "plotfiles/fields.hpp"
#include "plotfiles/plot_records.hpp"
#include "plotfiles/plotwr.hpp"
#include "sheetcut/raw_plot_record.hpp"

namespace sheetcut {

namespace {

using plotfiles::EncodeStatus;
using plotfiles::TextRecord;

// The reals of n x, y pairs from word `first`, each pair `stride` words on.
std::vector<double> pairs(const RawPlotRecord& r, int first, int n, int stride = 4) {
  std::vector<double> v;
  for (int k = 0; k < n; ++k) {
    v.push_back(r.real(first + k * stride));
    v.push_back(r.real(first + k * stride + 2));
  }
  return v;
}

template <std::size_t N>
std::array<double, N> reals(const RawPlotRecord& r, int first) {
  std::array<double, N> a{};
  for (std::size_t k = 0; k < N; ++k) a[k] = r.real(first + 2 * static_cast<int>(k));
  return a;
}

plotfiles::AreaValues area_values(const RawPlotRecord& r) {
  return {r.word(6),  r.real(7),  r.real(9),  r.real(11), r.word(13),
          r.word(14), r.real(15), r.real(17), r.real(19), r.real(21)};
}

// Words a record of the code must hold, counts included; a count n read
// from word `count_word` adds `per_item` words for each of its n items.
struct Extent {
  int fixed;
  int count_word = 0;
  int per_item = 0;
  int items_per_word = 1;  // text: four characters a word
};

std::optional<Extent> extent_of(int code) {
  switch (code) {
    case 1: return Extent{27};
    case 11: return Extent{9};
    case 21: case 32: return Extent{22};
    case 22: return Extent{6};
    case 25: return Extent{11};
    case 31: return Extent{12};
    case 101: return Extent{6, 6, 4};
    case 111: return Extent{6, 6, 6};
    case 201: return Extent{20};
    case 211: return Extent{19};
    case 221: return Extent{11, 11, 4};
    case 231: return Extent{17};
    case 241: return Extent{23};
    case 301: return Extent{23};
    case 311: return Extent{19, 19, 1, 4};
    case 321: return Extent{10, 10, 1, 4};
    case 401: return Extent{12};
    case 501: return Extent{12};
    case 511: return Extent{14, 14, 4};
    case 521: return Extent{29};
    case 1201: return Extent{26};
    default: return std::nullopt;
  }
}

// True when the record holds every word that its code's encoder reads.
bool holds_fields(const RawPlotRecord& r, const Extent& e) {
  if (r.count() < e.fixed) return false;
  if (e.count_word == 0) return true;
  const int n = r.word(e.count_word);
  if (n < 0 || n > 1000) return false;
  return r.count() >= e.fixed + (n * e.per_item + e.items_per_word - 1) / e.items_per_word;
}

EncodeStatus encode(const RawPlotRecord& r, TextRecord& out) {
  using namespace plotfiles;
  switch (r.code()) {
    case 1: return pl001(out, r.word(6), r.text(8, kTitleChars));
    case 11: return pl011(out, r.word(6), r.word(7), r.word(8), r.word(9));
    case 21: return pl021(out, area_values(r));
    case 22: return pl022(out, r.word(6));
    case 25: return pl025(out, r.real(6), r.real(8), r.real(10));
    case 31: return pl031(out, r.word(6), r.word(7), r.word(8), r.real(9), r.real(11));
    case 32: return pl032(out, area_values(r));
    case 101: return pl101(out, r.word(6), pairs(r, 7, r.word(6)));
    case 111: {
      std::vector<SymbolPoint> pts;
      for (int k = 0; k < r.word(6); ++k) {
        const int w = 7 + 6 * k;
        pts.push_back({r.real(w), r.real(w + 2), r.word(w + 4)});
      }
      return pl111(out, r.word(6), pts);
    }
    case 201:
      return pl201(out, r.real(6), r.real(8), r.real(10), r.real(12), r.real(14), r.real(16), r.real(18), r.word(20));
    case 211: return pl211(out, reals<6>(r, 6), r.real(18));
    case 221: return pl221(out, r.real(6), r.real(8), r.word(10), r.word(11), pairs(r, 12, r.word(11)));
    case 231: return pl231(out, reals<6>(r, 6));
    case 241: return pl241(out, r.real(6), r.real(8), reals<6>(r, 10), r.word(22), r.word(23));
    case 301:
      return pl301(out, {r.real(6), r.word(8), r.real(9), r.real(11), r.real(13), r.word(15), r.real(16), r.real(18),
                         r.real(20), r.real(22)});
    case 311:
      return pl311(out, r.real(6), r.real(8), r.real(10), r.real(12), r.word(14), r.real(15), r.real(17), r.word(19),
                   r.text(20, r.word(19)));
    case 321: return pl321(out, r.real(6), r.real(8), r.word(10), r.text(11, r.word(10)));
    case 401: return pl401(out, r.real(6), r.real(8), r.word(10), r.real(11));
    case 501: return pl501(out, r.real(6), r.real(8), r.word(10), r.real(11));
    case 511: return pl511(out, r.real(6), r.real(8), r.real(10), r.real(12), r.word(14), pairs(r, 15, r.word(14)));
    case 521: return pl521(out, r.real(6), r.real(8), reals<9>(r, 10), r.word(28), r.word(29));
    case 1201: return pl1201(out, reals<10>(r, 6), r.word(26));
    default: return EncodeStatus::Refused;
  }
}

// hdcsel: the hard-copy selection hook; it does nothing.
void hdcsel(const RawPlotRecord&) {}

std::string words_of(const RawPlotRecord& r) {
  std::string s = " RECORD ";
  for (const std::int32_t w : r.words()) {
    s += ' ';
    s += std::to_string(w);
  }
  return s;
}

// What the system said of a file that failed, after a reply of the writer.
std::string reason(const plotfiles::PlotWriter& writer, plotfiles::PlotwrStatus reply) {
  return reply == plotfiles::PlotwrStatus::FileFailed ? writer.last_reason(": ") : std::string();
}

bool holds_a_drawing(const plotfiles::PlotWriter& writer) {
  for (int d = 1; d <= plotfiles::kMaxDrawings; ++d)
    if (writer.flags().at(d, 0) == plotfiles::kFlagUsed) return true;
  return false;
}

}  // namespace

SortOutputStatus plrccv(plotfiles::Oskaio& io, std::string_view identifier, bool trace, const Reports& reports,
                        int input) {
  const std::string id(plotfiles::format_a(identifier, 12));
  plotfiles::PlotWriter writer(io);
  if (const auto reply = writer.open(id); reply != plotfiles::PlotwrStatus::Done) {
    reports.log(list_directed(id, kOpenError, plotfiles::code(reply)) + reason(writer, reply));
    return SortOutputStatus::Failed;
  }
  platform::RecordFile* in = io.file(input);
  std::vector<std::uint8_t> bytes;
  bool header = false;
  for (;;) {
    const platform::FileResult st = in != nullptr ? in->read_binary(bytes) : platform::FileResult{false, {}, EBADF};
    if (st.at_end()) break;
    const auto record = st ? RawPlotRecord::from_bytes(bytes, kMaxBreakupWords) : std::nullopt;
    if (!record) {
      // A record that is no plot record, or no file to read, shows -1.
      const int iostat = in == nullptr || st ? -1 : st.number;
      reports.log(plotfiles::Line().a(kReadFileError).a(id).a(kIostat).i(iostat, 6).str());
      return SortOutputStatus::Failed;
    }
    const RawPlotRecord& r = *record;
    if (trace) reports.log(words_of(r));

    const int code = r.code();
    if (code == 5) continue;
    if (code == 3011) {
      hdcsel(r);
      continue;
    }
    const auto extent = extent_of(code);
    TextRecord text;
    if (!extent || !holds_fields(r, *extent) || encode(r, text) != EncodeStatus::Done) {
      // An unknown code, or a record that cannot hold what its code says.
      reports.drop(plotfiles::Line().a(kRecodeNotValid).i(code, 6).a(kRecordNumber).i(r.number(), 8).str());
      continue;
    }
    if (!text.fits()) {
      // A value too large for its field: the plot driver would take the
      // record for a corrupt one.
      reports.drop(plotfiles::Line().a(kRecodeNotValid).i(code, 6).a(kRecordNumber).i(r.number(), 8)
                       .a(kValueTooLarge).str());
      continue;
    }
    if (code == 11) reports.report(list_directed(kProcessingDrawing, r.word(6)));
    if (code == 21) reports.report(list_directed(kProcessingArea, r.word(6)));
    if (const auto reply = writer.write(r.drawing(), text.str()); reply != plotfiles::PlotwrStatus::Done) {
      reports.log(plotfiles::Line().a(kPlotwrReply).i(plotfiles::code(reply), 4).a(kRecode).i(code, 6)
                      .a(kRecordNumber).i(r.number(), 8).a(reason(writer, reply)).str());
      return SortOutputStatus::Refused;
    }
    if (code == 1) header = true;
  }
  // A last area without its area-end record is cut short: no set is made of
  // it, and the sorted records are kept.
  if (writer.area_open()) {
    reports.log(list_directed(kNoLastAreaEnd));
    return SortOutputStatus::Refused;
  }
  // Without its header the plot driver cannot read the set, and a set
  // without a drawing shows nothing: neither is put in place.
  const std::string_view unusable = !header ? kNoHeaderRecord : !holds_a_drawing(writer) ? kNoDrawing : "";
  if (!unusable.empty()) {
    reports.report(list_directed(unusable));
    reports.log(list_directed(unusable));
    return SortOutputStatus::Refused;
  }
  // A set whose index could not be written is not a set: the sorted records
  // are kept for another run.
  if (const auto reply = writer.close(); reply != plotfiles::PlotwrStatus::Done) {
    reports.log(plotfiles::Line().a(kPlotwrReply).i(plotfiles::code(reply), 4).a(kOnClose)
                    .a(reason(writer, reply)).str());
    return SortOutputStatus::Refused;
  }
  return SortOutputStatus::Done;
}

}  // namespace sheetcut
