/*
 * Builds the settings report as 21 text lines from a SettingsValues and a date and time text.
 * SettingsText stamps the lines with the current time from CurrentDateTimeText and joins them into
 * the dialog's text. Labels are padded so that every value starts in one column.
 */
#include "frontend/main/settings_report.hpp"

#include <QDateTime>
#include <QLocale>

#include "frontend/core/vehicles/vehicle_library_file.hpp"

namespace femain {

std::vector<std::string> SettingsReportLines(const SettingsValues& v, const std::string& date_time) {
  // Labels are padded to 23 characters; only the write permission's label is longer, at 42. The
  // refusal reason is appended only when the folder is not writable and a reason is given:
  // writable false with refusal "R" reads "False (R)", and writable true reads "True" with no
  // reason.
  return {
      "Kurvo " + v.version_text + "          (" + date_time + ")",
      "User data folder:      " + v.user_data_folder,
      "User plot folder:      " + v.user_plot_folder,
      "User work folder:      " + v.user_work_folder,
      "Standard Vehicle file: " + v.standard_vehicle_file,
      "Custom Vehicle file:   " + v.custom_vehicle_file,
      "KPmenu program folder: " + v.installation_folder,
      std::string("KPmenu program folder write permissions:  ") + (v.installation_folder_writable ? "True" : "False") +
          (v.installation_folder_writable || v.installation_folder_refusal.empty()
               ? std::string()
               : " (" + v.installation_folder_refusal + ")"),
      "KPmenu ini file:       " + v.kpmenu_ini_file,
      "OSKA program folder:   " + v.plot_system_folder,
      "OSKA plot ini file:    " + v.plot_system_path_table,
      "Kurvo exe folder:      " + v.program_folder,
      "Kurvo ini file:        " + v.kurvo_ini_file,
      "Kurvo plot ini file:   " + v.engine_path_table,
      "Plotfile extension:    " + v.plot_file_ext,
      "Default plot scale:    " + fecore::FormatGeneral(v.plot_scale),
      "Text editor:           " + v.text_editor,
      "",
      "//Use the lines below in the 12d env file to configure 12d for Kurvo",
      "windows_zelvo_way_4d     " + v.installation_folder,
      "windows_zelvo_way_data_4d     " + v.user_data_folder,
  };
}

std::string SettingsText(const SettingsValues& values) {
  std::string text;
  // Every line, the last included, gets its own "\n", so the 21 lines give 21 line ends.
  for (const std::string& line : SettingsReportLines(values, CurrentDateTimeText())) text += line + "\n";
  return text;
}

std::string CurrentDateTimeText() {
  // Uses the system locale's short date and time format, so the first line differs from one
  // machine to another.
  return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString();
}

}  // namespace femain
