#pragma once
// The command table KEYTAB: the 23 commands and their 13 short forms, each
// with the number and kind of parameters the command loop collects for it and
// the handler it runs. A short form runs exactly the handler of its long form.

#include <string_view>

namespace engine {

class Engine;

enum class ParamType {
  Numbers,  // collected by NUMLIST into RPAR
  Words,    // collected by ITEMLIST into APAR
};

using CommandHandler = void (*)(Engine& run);

struct CommandEntry {
  std::string_view entry;  // the word as compared: its first 12 characters
  int short_of;            // the long form's number for a short form, else 0
  int count;               // parameters required (per vehicle unit when per_unit)
  ParamType type;
  bool per_unit;
  CommandHandler handler;
};

// Command numbers, as the order rules name them.
namespace cmdno {
inline constexpr int JOB = 1, END = 2, PRINT = 3, SCALE = 4, PLOT_FILE = 5, STANDARD_VEHICLE = 6,
                     VEHICLE_IDENT = 7, VEHICLE_TYPE = 8, VEHICLE_UNIT = 9, TOLERANCES = 10,
                     PLOTTER_SIZE = 11, STATIONERY = 12, PLOT_SWEPT_PATH = 13, STEERING_PATH = 14,
                     STEERING_SEGMENT = 15, INTERVAL = 16, TEMPLATE = 17, PLOT_VEHICLE = 18,
                     DEFAULT_STATIONERY = 19, PLOT_POINTS = 20, PLOT_LABEL = 21, HELP = 22, H = 23,
                     JOB_SHORT = 24, END_SHORT = 25, PF = 26, SV = 27, SIZE = 28, PSP = 29, SP = 30,
                     SS = 31, TP = 32, PV = 33, PP = 34, START_POSITION = 35, STP = 36;
inline constexpr int kCount = 36;
}  // namespace cmdno

// Entry `no` (1 to 36).
[[nodiscard]] const CommandEntry& KEYTAB(int no);

// The number of the command whose entry matches the first 12 characters of
// `word` (upper case), 0 when none does.
[[nodiscard]] int find_command(std::string_view word);

}  // namespace engine
