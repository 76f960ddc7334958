#pragma once
// The line-format dialog "Kurvo Graphical Editor - Line Format": three tabs
// (outline, centre line, dimension line), each with its style and width
// boxes, colour swatch and preview; the dimension-line tab also with the text
// swatch and the lead-line angle. Its rules are FormatDialogModel's.

#include <QDialog>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

#include "frontend/core/application/skipped_steps.hpp"
#include "frontend/drawing/board/draw_target.hpp"
#include "frontend/editor/formats/format_dialog_model.hpp"
#include "frontend/editor/formats/format_pickers.hpp"

class QComboBox;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace feeditor {

// A box that draws a picture in twips of its own size and reports clicks.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  // Draws the picture; what it had to leave out is kept in `skipped`, and
  // the box then writes why in place of what is missing.
  using Painter =
      std::function<void(fedrawing::DrawTarget& box, double W, double H, fecore::SkippedSteps& skipped)>;
  explicit PictureBox(QWidget* parent = nullptr);
  void setPicture(Painter painter);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Painter painter_;
};

inline constexpr const char* kFormatDialogTitle = "Kurvo Graphical Editor - Line Format";

class EditorFormatForm : public QDialog {
  Q_OBJECT

 public:
  EditorFormatForm(FormatDialogModel& model, FormatPickers& pickers, QWidget* parent = nullptr);

  // The tabs' widgets, by tab.
  struct Page {
    QWidget* page = nullptr;
    std::array<PictureBox*, 5> styles{};
    std::array<PictureBox*, 5> widths{};
    PictureBox* colour = nullptr;  // OLPicColor, CLPicColor, DLPicColor
    PictureBox* preview = nullptr;
  };
  [[nodiscard]] const Page& page(FormatTab tab) const { return pages_[static_cast<std::size_t>(tab)]; }
  [[nodiscard]] QTabBar* tabs() const { return tbsOptions_; }
  [[nodiscard]] PictureBox* fontSwatch() const { return DLPicFont_; }
  [[nodiscard]] QComboBox* angleBox() const { return DLCombo1_; }
  [[nodiscard]] QPushButton* applyButton() const { return cmdApply_; }
  [[nodiscard]] QPushButton* okButton() const { return cmdOk_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cmdCancel_; }
  [[nodiscard]] FormatTab selectedTab() const;

 private:
  void buildPage(FormatTab tab);
  void selectTab(int index);
  void nextTab();
  void changed(FormatTab tab);
  [[nodiscard]] LineFormat lineOf(FormatTab tab) const;

  FormatDialogModel& model_;
  FormatPickers& pickers_;
  QTabBar* tbsOptions_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  std::array<Page, kFormatTabs> pages_{};
  PictureBox* DLPicFont_ = nullptr;
  QComboBox* DLCombo1_ = nullptr;
  QPushButton* cmdApply_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

}  // namespace feeditor
