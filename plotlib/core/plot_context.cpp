#include "plotlib/core/plot_context.hpp"

#include "plotlib/core/device_writer.hpp"

namespace plotlib {

PlotContext::PlotContext(plotfiles::MessageSink& message_sink, Screen* screen_)
    : messages(message_sink), screen(screen_), family_(choose_family("")),
      writer_(make_device_writer(family_)) {}

PlotContext::~PlotContext() = default;

void PlotContext::set_family(std::string_view name) {
  const FamilyChoice choice = choose_family(name);
  if (choice == family_) return;
  family_ = choice;
  writer_ = make_device_writer(choice);
}

}  // namespace plotlib
