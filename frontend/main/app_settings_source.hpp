#pragma once
// The main window's settings and job files as the program's settings object
// gives them.

#include "frontend/core/application/app_settings.hpp"
#include "frontend/main/job_files.hpp"
#include "frontend/main/settings_source.hpp"

namespace femain {

class AppSettingsSource final : public SettingsSource {
 public:
  explicit AppSettingsSource(fecore::AppSettings& settings) : s_(settings) {}
  FolderSettings folders() override;
  SettingsValues values() override;
  void change_user_data_folder(const std::string& folder) override;
  std::string installation_folder() override { return s_.InstallationFolder(); }
  double plot_scale() override { return s_.PlotScale(); }

 private:
  fecore::AppSettings& s_;
};

// The job-file reader and writer, custom vehicles named by the settings' custom file.
class AppJobFiles final : public JobFiles {
 public:
  explicit AppJobFiles(fecore::AppSettings& settings) : s_(settings) {}
  bool load(const std::string& file, fecore::KurvoDataObject& job, fecore::VehicleListObject& list,
            fecore::MessageUi& ui, fecore::StatusLine& status) override;
  void save(const std::string& file, const fecore::KurvoDataObject& job, const fecore::VehicleListObject& list,
            fecore::MessageUi& ui, fecore::StatusLine& status) override;

 private:
  fecore::AppSettings& s_;
};

}  // namespace femain
