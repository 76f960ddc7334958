#pragma once
// plrccv: the sort output. Reads the sorted raw plot records and writes them
// as a plot-file set: each record is encoded as its text plot record and
// handed to the set writer. The records arrive sorted by drawing, area and
// record number, so each drawing's areas reach the writer in order, each
// area starting with its area start and ending with its area end.

#include <string_view>

#include "plotfiles/oskaio.hpp"
#include "sheetcut/reports.hpp"

namespace sheetcut {

enum class SortOutputStatus : int {
  Done = 0,
  Failed = 1,   // the set could not be opened or the input could not be read
  Refused = 2,  // the writer refused a record, or could not close the set,
                // or the set would have no header or no drawing
};

inline constexpr std::string_view kOpenError = " OPEN ERROR ";
inline constexpr std::string_view kReadFileError = "ERROR READING FILE ";
inline constexpr std::string_view kIostat = " IOSTAT = ";
inline constexpr std::string_view kProcessingDrawing = "PROCESSING DRAWING ";
inline constexpr std::string_view kProcessingArea = "PROCESSING AREA ";
inline constexpr std::string_view kRecodeNotValid = "RECODE NOT VALID ";
inline constexpr std::string_view kRecordNumber = " RECORD NUMBER ";
// Follows the two above for a record with a value too large for its field.
inline constexpr std::string_view kValueTooLarge = " VALUE TOO LARGE FOR ITS FIELD";
inline constexpr std::string_view kPlotwrReply = "PLOTWR REPLY ";
inline constexpr std::string_view kRecode = " RECODE ";
inline constexpr std::string_view kOnClose = " ON CLOSE";
inline constexpr std::string_view kNoLastAreaEnd = "NO END OF AREA RECORD FOR THE LAST AREA";
// A set the plot driver could not read, or one that shows nothing, is not
// written: the report says why.
inline constexpr std::string_view kNoHeaderRecord = "NO HEADER RECORD - NO PLOT FILE SET WRITTEN";
inline constexpr std::string_view kNoDrawing = "NO DRAWING - NO PLOT FILE SET WRITTEN";

// Writes the records of the unit `input` (open and rewound) as the set named
// by the plot identifier ("PLOT" + type code + job, its first 12 characters
// used); `trace` writes every record's words to LOGFIL. Unless the status is
// Done nothing of the set is put in place: a previous version stays whole.
[[nodiscard]] SortOutputStatus plrccv(plotfiles::Oskaio& io, std::string_view identifier, bool trace,
                                      const Reports& reports, int input);

}  // namespace sheetcut
