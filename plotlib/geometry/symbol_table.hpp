#pragma once
// The symbol set: 208 symbol numbers, each with its two-letter DOGS macro
// name ("ZZ" for none), a stroke definition for the numbers that have one,
// and the gap a symbol line leaves before and after it. Definitions are in
// millimetres at a symbol factor of 1 about the reference point (0, 0).

#include <string_view>
#include <vector>

namespace plotlib::geometry {

inline constexpr int kSymbolCount = 208;

struct SymbolPoint {
  float x;
  float y;
};

struct SymbolCircle {
  float radius;
  float x;
  float y;
};

// Drawn clockwise from start to end about the centre.
struct SymbolArc {
  SymbolPoint start;
  SymbolPoint end;
  SymbolPoint centre;
};

struct SymbolDefinition {
  std::vector<std::vector<SymbolPoint>> polylines;
  std::vector<SymbolCircle> circles;
  std::vector<SymbolArc> arcs;
};

// "ZZ" for numbers without a macro and for numbers outside 1 to 208.
[[nodiscard]] std::string_view symbol_dogs_name(int number);

// nullptr for numbers that draw nothing.
[[nodiscard]] const SymbolDefinition* symbol_definition(int number);

// Gap in mm at a symbol factor of 1; 0 for numbers without one.
[[nodiscard]] double symbol_gap(int number);

// The numbers that have a stroke definition, ascending.
[[nodiscard]] std::vector<int> defined_symbols();

}  // namespace plotlib::geometry
