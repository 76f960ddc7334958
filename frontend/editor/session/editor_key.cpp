/*
 * Builds the editor's tree keys from vehicle and unit codes and reads them back. Number turns a
 * run of digits into an int, or -1 when it cannot, and digits_at and parse use it at fixed offsets
 * to split a key into prefix, list digit, position and unit. The Parse methods check the prefix
 * first and then the exact length, so a key of any length is read without leaving its bounds.
 */
#include "frontend/editor/session/editor_key.hpp"

#include <algorithm>
#include <cctype>

namespace feeditor {

namespace {

// Turns a start and a count into Number's half-open range: digits_at(key, 3, 3) reads characters 3
// to 5.
int digits_at(std::string_view key, std::size_t at, std::size_t digits) {
  return EditorKey::Number(key, at, at + digits);
}

// Prefix, list digit and position of a key of that exact length.
std::optional<EditorKey::Parts> parse(std::string_view key, std::size_t length) {
  if (key.size() != length) return std::nullopt;
  EditorKey::Parts parts;
  parts.prefix = std::string(key.substr(0, 2));
  parts.list = digits_at(key, 2, 1);
  parts.position = digits_at(key, 3, 3);
  // parse("lv1003", 6) gives list 1 and position 3; a list digit of 0 or 3, a non-digit (-1) or a
  // position of 000 rejects the key.
  if ((parts.list != EditorKey::kStandard && parts.list != EditorKey::kCustom) || parts.position < 1) {
    return std::nullopt;
  }
  return parts;
}

}  // namespace

std::string EditorKey::Vehicle(const fecore::VehicleObject& vehicle) {
  return "lv" + std::to_string(vehicle.VehicleCode());
}

std::string EditorKey::LoadedUnit(const fecore::VehicleUnitObject& unit) {
  return "vu" + std::to_string(unit.VehicleUnitCode());
}

std::string EditorKey::ListUnit(const fecore::VehicleUnitObject& unit) {
  return "lu" + std::to_string(unit.VehicleUnitCode());
}

int EditorKey::Number(std::string_view key, std::size_t from, std::size_t to) {
  // At most six digits keep n within 999999, well inside int; an empty range or one past the key's
  // end gives -1.
  if (to > key.size() || from >= to || to - from > 6) return -1;
  int n = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(key[i]))) return -1;
    n = n * 10 + (key[i] - '0');
  }
  return n;
}

// A key of under three characters, or with a non-digit there, makes digits_at give -1, which max
// raises to 0.
int EditorKey::ListDigit(std::string_view key) { return std::max(digits_at(key, 2, 1), 0); }

std::optional<EditorKey::Parts> EditorKey::ParseVehicle(std::string_view key) {
  if (!IsVehicle(key)) return std::nullopt;
  return parse(key, 6);
}

std::optional<EditorKey::Parts> EditorKey::ParseUnit(std::string_view key) {
  if (!IsListUnit(key) && !IsLoadedUnit(key)) return std::nullopt;
  std::optional<Parts> parts = parse(key, 8);
  if (!parts) return std::nullopt;
  // Characters 6 and 7 hold the unit: "lu100302" gives unit 2, and a unit of 00 is rejected.
  parts->unit = digits_at(key, 6, 2);
  if (parts->unit < 1) return std::nullopt;
  return parts;
}

std::string_view EditorKey::VehiclePart(std::string_view key) {
  if (key.size() < 6 || !(IsVehicle(key) || IsListUnit(key) || IsLoadedUnit(key))) return {};
  return key.substr(2, 4);
}

}  // namespace feeditor
