/*
 * Switches the interpreter to another plot set: it closes the area file of any set open before,
 * then opens the set of the padded identifier.
 */
#include "plotdriver/core/driver_state.hpp"

#include "plotfiles/fields.hpp"

namespace plotdriver {

ReaderStatus open_plot_set(DriverState& driver, ReaderIo io, std::string_view identifier) {
  RecordBuffer buffer;
  if (driver.set_open) (void)plotrd(driver.reader, io, driver.info1, buffer, 3);
  const std::string padded = plotfiles::format_a(identifier, 12);
  buffer.set_text(padded);
  const ReaderStatus status = plotrd(driver.reader, io, driver.info1, buffer, 1);
  // On failure the open flag and identifier keep the values of the earlier set.
  if (status != ReaderStatus::Done) return status;
  driver.set_open = true;
  driver.identifier = padded;
  return status;
}

}  // namespace plotdriver
