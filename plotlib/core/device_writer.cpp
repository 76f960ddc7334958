#include "plotlib/core/device_writer.hpp"

#include "plotlib/devices/dogs_writer.hpp"
#include "plotlib/devices/dxf_writer.hpp"
#include "plotlib/devices/hpgl_writer.hpp"
#include "plotlib/devices/null_writer.hpp"
#include "plotlib/devices/postscript_writer.hpp"
#include "plotlib/devices/screen_writer.hpp"
#include "plotlib/devices/tektronix_writer.hpp"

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
    case DeviceFamily::Dogs:
      return std::make_unique<DogsWriter>();
    case DeviceFamily::Dxf:
      return std::make_unique<DxfWriter>();
    case DeviceFamily::PostScript:
      return std::make_unique<PostScriptWriter>();
    case DeviceFamily::Tektronix:
      return std::make_unique<TektronixWriter>();
    case DeviceFamily::Xview:
      break;
  }
  return std::make_unique<NullWriter>();
}

}  // namespace plotlib
