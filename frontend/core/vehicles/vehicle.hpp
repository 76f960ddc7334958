#pragma once
// A library vehicle and its units, as the vehicle library files, the job
// files, the dialogs and the vehicle drawing know them. Plain data: no value
// is checked. Every setter marks the object changed, except where noted.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fecore {

class VehicleUnitObject {
 public:
  [[nodiscard]] std::int32_t UnitType() const { return unit_type_; }
  [[nodiscard]] double FO() const { return v_[0]; }
  [[nodiscard]] double w() const { return v_[1]; }
  [[nodiscard]] double Tr() const { return v_[2]; }
  [[nodiscard]] double LR() const { return v_[3]; }
  [[nodiscard]] double LT() const { return v_[4]; }
  [[nodiscard]] double LA() const { return v_[5]; }
  [[nodiscard]] double DA1() const { return v_[6]; }
  [[nodiscard]] double DA2() const { return v_[7]; }
  [[nodiscard]] double DA3() const { return v_[8]; }
  [[nodiscard]] double TS1() const { return v_[9]; }
  [[nodiscard]] double TS2() const { return v_[10]; }
  [[nodiscard]] double TS3() const { return v_[11]; }
  [[nodiscard]] double TS4() const { return v_[12]; }
  [[nodiscard]] double AL1() const { return v_[13]; }
  [[nodiscard]] double AL2() const { return v_[14]; }
  [[nodiscard]] double AL3() const { return v_[15]; }
  [[nodiscard]] double AL4() const { return v_[16]; }
  [[nodiscard]] double MTA() const { return v_[17]; }

  void SetUnitType(std::int32_t v) { unit_type_ = v; changed_ = true; }
  void SetFO(double v) { set(0, v); }
  void Setw(double v) { set(1, v); }
  void SetTr(double v) { set(2, v); }
  void SetLR(double v) { set(3, v); }
  void SetLT(double v) { set(4, v); }
  void SetLA(double v) { set(5, v); }
  void SetDA1(double v) { set(6, v); }
  void SetDA2(double v) { set(7, v); }
  void SetDA3(double v) { set(8, v); }
  void SetTS1(double v) { set(9, v); }
  void SetTS2(double v) { set(10, v); }
  void SetTS3(double v) { set(11, v); }
  void SetTS4(double v) { set(12, v); }
  void SetAL1(double v) { set(13, v); }
  void SetAL2(double v) { set(14, v); }
  void SetAL3(double v) { set(15, v); }
  void SetAL4(double v) { set(16, v); }
  void SetMTA(double v) { set(17, v); }

  // The eighteen values FO .. MTA by position (0 .. 17), in file order.
  static constexpr int kValueCount = 18;
  [[nodiscard]] double Value(int i) const { return v_[static_cast<std::size_t>(i)]; }
  void SetValue(int i, double v) { set(i, v); }

  // The eighteen values back to 0, the flag cleared; type and code are kept.
  void Initialize();
  // The target becomes a copy (type, values, code) and is marked changed.
  void CopyDataTo(VehicleUnitObject& target) const;
  // The eighteen values are equal, exactly; type and code are not compared.
  [[nodiscard]] bool IsIdenticalTo(const VehicleUnitObject& other) const;

  [[nodiscard]] bool DataChanged() const { return changed_; }
  void SetDataChanged(bool changed) { changed_ = changed; }

  [[nodiscard]] std::int32_t VehicleUnitCode() const { return code_; }
  void SetVehicleUnitCode(std::int32_t code) { code_ = code; changed_ = true; }

 private:
  void set(int i, double v) { v_[static_cast<std::size_t>(i)] = v; changed_ = true; }
  std::int32_t unit_type_ = 0;
  double v_[kValueCount] = {};
  std::int32_t code_ = 0;
  bool changed_ = false;
};

class VehicleObject {
 public:
  VehicleObject() = default;
  VehicleObject(const VehicleObject&) = delete;
  VehicleObject& operator=(const VehicleObject&) = delete;

  [[nodiscard]] const std::string& VehicleName() const { return name_; }
  void SetVehicleName(std::string name) { name_ = std::move(name); changed_ = true; }
  // The identification text; setting it does not mark the vehicle changed.
  [[nodiscard]] const std::string& VehicleIdentifier() const { return ident_; }
  void SetVehicleIdentifier(std::string ident) { ident_ = std::move(ident); }

  [[nodiscard]] std::int16_t NoofVehicleUnits() const { return static_cast<std::int16_t>(units_.size()); }

  [[nodiscard]] double DKP() const { return dkp_; }
  void SetDKP(double v) { dkp_ = v; changed_ = true; }
  [[nodiscard]] double DT() const { return dt_; }
  void SetDT(double v) { dt_ = v; changed_ = true; }
  [[nodiscard]] double MSA() const { return msa_; }
  void SetMSA(double v) { msa_ = v; changed_ = true; }

  // FO of the first unit, LT of every unit but the last, LR of the last.
  [[nodiscard]] double VehicleLength() const;

  // The unit itself (1 .. NoofVehicleUnits), or null outside.
  [[nodiscard]] VehicleUnitObject* VehicleUnit(int index);
  [[nodiscard]] const VehicleUnitObject* VehicleUnit(int index) const;
  // Puts the given unit in that place (ignored outside the list).
  void SetVehicleUnit(int index, std::unique_ptr<VehicleUnitObject> unit);

  // Name and text empty, values 0, no units, flag cleared; the code is kept.
  void Initialize();
  // The target becomes a deep copy with the source's codes, marked changed.
  void CopyDataTo(VehicleObject& target) const;
  // DKP, DT, MSA and every unit's values equal; names and codes not compared.
  [[nodiscard]] bool IsIdenticalTo(const VehicleObject& other) const;

  // True when the vehicle or any of its units was changed.
  [[nodiscard]] bool DataChanged() const;
  // Sets the vehicle's flag and every unit's.
  void SetDataChanged(bool changed);

  [[nodiscard]] std::int16_t VehicleCode() const { return code_; }
  // Does not mark the vehicle changed and does not renumber its units.
  void SetVehicleCode(std::int16_t code) { code_ = code; }

  // A new unit at the end (all values 0); the units are renumbered.
  void AddVehicleUnit();
  // Removes a unit (1 .. n); the units are renumbered in any case.
  void DeleteVehicleUnit(int index);
  // A copy of `unit` behind the unit at `index` (1 .. n); the units are
  // renumbered in any case. Does not set the vehicle's own flag.
  void InsertVehicleUnit(int index, const VehicleUnitObject& unit);

 private:
  void renumber_units();
  std::string name_;
  std::string ident_;
  double dkp_ = 0.0;
  double dt_ = 0.0;
  double msa_ = 0.0;
  std::vector<std::unique_ptr<VehicleUnitObject>> units_;
  std::int16_t code_ = 0;
  bool changed_ = false;
};

// The whole number whose digits are those of `prefix` followed by `index`
// written with at least `width` digits ("2012" and 3 with width 2 give
// 201203); nothing when it does not fit in 32 bits.
[[nodiscard]] bool code_with_index(std::int64_t prefix, int index, int width, std::int64_t& code);

}  // namespace fecore
