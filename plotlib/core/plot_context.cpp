#include "plotlib/core/plot_context.hpp"

#include "plotlib/core/device_writer.hpp"

namespace plotlib {

PlotContext::PlotContext(plotfiles::MessageSink& message_sink, Screen* screen_)
    : messages(message_sink), screen(screen_) {}

PlotContext::~PlotContext() = default;

void PlotContext::set_family(std::string_view name) {
  std::string five(name.substr(0, 5));
  five.resize(5, ' ');
  hplccm.family = five;
}

DeviceWriter& PlotContext::writer() {
  if (!writer_ || writer_family_ != hplccm.family) {
    writer_ = make_device_writer(device_family(hplccm.family));
    writer_family_ = hplccm.family;
  }
  return *writer_;
}

}  // namespace plotlib
