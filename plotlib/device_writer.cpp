/*
 * Chooses the writer object for a device family: the HPGL families share HpglWriter, which is told
 * its family, Screen gets a ScreenWriter, and every other family gets a NullWriter.
 */
#include "plotlib/device_writer.hpp"

#include "plotlib/devices/hpgl_writer.hpp"
#include "plotlib/devices/null_writer.hpp"
#include "plotlib/devices/screen_writer.hpp"

namespace plotlib {

std::unique_ptr<DeviceWriter> make_device_writer(DeviceFamily family) {
  switch (family) {
    case DeviceFamily::Hp:
    case DeviceFamily::Alpha:
    case DeviceFamily::T4663:
    case DeviceFamily::Hi:
      return std::make_unique<HpglWriter>(family);
    case DeviceFamily::Screen:
      return std::make_unique<ScreenWriter>();
    case DeviceFamily::Xview:
    case DeviceFamily::Dogs:
    case DeviceFamily::Dxf:
    case DeviceFamily::PostScript:
    case DeviceFamily::Tektronix:
      // These families fall through to the NullWriter below, as does any value that matches no
      // case.
      break;
  }
  return std::make_unique<NullWriter>();
}

}  // namespace plotlib
