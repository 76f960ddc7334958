#pragma once
// temp: the breakup of one raw drawing into drawing sheets. A grid of boxes
// of the drawing's sheet size (at the first area's scale) is laid over the
// first area's window; every element record is written whole to each box it
// touches, with its drawing number set to the box number, and the drawing
// state (pens, text styles, grids, notes, reference points) reaches every
// box in use while it was in force. At the area end each used box gets its
// drawing start and, for every area met, an area start whose window is the
// box's rectangle and an area end. The output is sorted afterwards, so the
// record numbers, not the order of writing, fix the final order.

#include <string_view>

#include "platform/files/record_file.hpp"
#include "sheetcut/reports.hpp"

namespace sheetcut {

enum class BreakupStatus : int {
  Done = 0,
  ReadError = 1,
  NoAreaEnd = 2,   // the input ended before its area-end record
  Abandoned = 3,   // no usable grid: more than 100 boxes, no drawing start, ...
  WriteError = 4,  // the breakup output could not be written
};

inline constexpr std::string_view kRecordsProcessed = " RECORDS PROCESSED";
inline constexpr std::string_view kInvalidRecordCode = " INVALID RECORD CODE ";
inline constexpr std::string_view kInvalidRecord = " INVALID RECORD, CODE ";
inline constexpr std::string_view kReadInputError = "*** ERROR IN READING INPUT FILE";
inline constexpr std::string_view kWriteOutputError = "*** ERROR IN WRITING OUTPUT FILE";
inline constexpr std::string_view kNoAreaEnd = "NO END OF AREA RECORD HAS BEEN FOUND";
inline constexpr std::string_view kDrawingsGenerated = " THIS JOB HAS THE FOLLOWING DRAWINGS GENERATED";
inline constexpr std::string_view kAlongX = " DRAWINGS ALONG THE X AXIS";
inline constexpr std::string_view kAlongY = " DRAWINGS ALONG THE Y AXIS";
inline constexpr std::string_view kGivingTotal = " GIVING A TOTAL OF ";
inline constexpr std::string_view kForTheJob = " DRAWINGS FOR THE JOB";
inline constexpr std::string_view kTooManyDrawings = " NO. OF DRAWINGS > 100. JOB ABANDONED";
inline constexpr std::string_view kNoDrawingStart = " AREA START BEFORE ANY DRAWING START. JOB ABANDONED";
inline constexpr std::string_view kBadSheet = " SHEET SIZE OR SCALE NOT POSITIVE. JOB ABANDONED";
inline constexpr std::string_view kSheetTooSmall = " SHEET SIZE AT THIS SCALE BELOW 0.0001. JOB ABANDONED";
inline constexpr std::string_view kBadWindow = " AREA WINDOW INVERTED. JOB ABANDONED";
inline constexpr std::string_view kSystemError = "..SYSTEM ERROR..";

// Reads `input` from its start up to its first area-end record and writes
// the broken-up records to `output`; `trace` writes every record and every
// write to LOGFIL. In every case the output is ended and rewound.
[[nodiscard]] BreakupStatus temp(platform::RecordFile& input, platform::RecordFile& output, bool trace,
                                 const Reports& reports);

}  // namespace sheetcut
