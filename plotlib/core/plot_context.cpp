/*
 * Builds the context with the blank-name family and its writer. It keeps the writer bound to the
 * current output stream when either the family or the stream changes.
 */
#include "plotlib/core/plot_context.hpp"

#include "plotlib/core/device_writer.hpp"

namespace plotlib {

PlotContext::PlotContext(plotfiles::MessageSink& message_sink, Screen* screen_)
    : messages(message_sink), screen(screen_), family_(choose_family("")),
      writer_(make_device_writer(family_)) {}

PlotContext::~PlotContext() = default;

void PlotContext::set_family(std::string_view name) {
  const FamilyChoice choice = choose_family(name);
  // Choosing the same family again keeps the existing writer and its state.
  if (choice == family_) return;
  family_ = choice;
  writer_ = make_device_writer(choice);
  // A fresh writer is bound to the stream already set, so the caller need not set the output
  // again.
  writer_->bind(device_output_);
}

void PlotContext::set_device_output(std::ostream* out) {
  device_output_ = out;
  writer_->bind(out);
}

}  // namespace plotlib
