#pragma once
// The drawing board: one edge list drawn on a large canvas in twips that two
// scroll bars move under a viewport. Its dimension lines, once laid out by
// DimensionDwg, are changed by dragging a handle or typing over a text; each
// change is reported by ItemEdited, each click on the canvas by DwgClick.
// Format settings take effect at the next RefreshDrawingBoard.

#include <QLineEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "frontend/drawing/board/board_format.hpp"
#include "frontend/drawing/board/dim_interaction.hpp"
#include "frontend/drawing/board/dim_layout.hpp"
#include "frontend/drawing/board/mapping.hpp"
#include "frontend/drawing/board/printing.hpp"
#include "frontend/drawing/board/view_fit.hpp"
#include "frontend/drawing/board/view_preferences.hpp"
#include "frontend/drawing/board_interface.hpp"

namespace fedrawing {

class DrawingBoardControl : public QWidget, public DrawingBoardInterface, private BoardView {
  Q_OBJECT

 public:
  explicit DrawingBoardControl(QWidget* parent = nullptr);
  ~DrawingBoardControl() override;

  // Back to the state of a new board. The list and the view settings are new;
  // dimension editing ends until the next DimensionDwg.
  void DrgBrdInitialize() override;
  // Both scroll positions to 50: the canvas centred again.
  void ResetScrollValues();

  // The board's own list, filled by the holder through its members.
  EdgeListClass& DrawingData() override { return data_; }
  [[nodiscard]] std::shared_ptr<ViewPreferencesClass> ViewPreferences() const { return view_; }
  // The canvas keeps its size; the next drawing maps the world with these settings.
  void SetViewPreferences(std::shared_ptr<ViewPreferencesClass> view);

  [[nodiscard]] std::int32_t OutlineColor() const { return format_.OutlineColor; }
  void SetOutlineColor(std::int32_t v) { format_.OutlineColor = v; }
  // Line styles are read and written as decimal texts; a text that is not a
  // 16-bit number throws std::invalid_argument and the style stays.
  [[nodiscard]] QString OutLineType() const { return QString::number(format_.OutLineType); }
  void SetOutLineType(const QString& v) { format_.OutLineType = LineTypeOf(v); }
  // Widths are whole pixels.
  [[nodiscard]] std::int16_t OutlineWidth() const { return WidthOf(format_.OutlineWidth); }
  void SetOutlineWidth(std::int16_t v) { format_.OutlineWidth = v; }
  [[nodiscard]] std::int32_t CenterlineColor() const { return format_.CenterlineColor; }
  void SetCenterlineColor(std::int32_t v) { format_.CenterlineColor = v; }
  [[nodiscard]] QString CenterLineType() const { return QString::number(format_.CenterLineType); }
  void SetCenterLineType(const QString& v) { format_.CenterLineType = LineTypeOf(v); }
  [[nodiscard]] std::int16_t CenterlineWidth() const { return WidthOf(format_.CenterlineWidth); }
  void SetCenterlineWidth(std::int16_t v) { format_.CenterlineWidth = v; }
  [[nodiscard]] std::int32_t DimlineColor() const { return format_.DimlineColor; }
  void SetDimlineColor(std::int32_t v) { format_.DimlineColor = v; }
  [[nodiscard]] QString DimLineType() const { return QString::number(format_.DimLineType); }
  void SetDimLineType(const QString& v) { format_.DimLineType = LineTypeOf(v); }
  [[nodiscard]] std::int16_t DimlineWidth() const { return WidthOf(format_.DimlineWidth); }
  void SetDimlineWidth(std::int16_t v) { format_.DimlineWidth = v; }
  [[nodiscard]] std::int32_t FontColor() const { return format_.FontColor; }
  void SetFontColor(std::int32_t v) { format_.FontColor = v; }
  [[nodiscard]] QString FontName() const { return format_.FontName; }
  void SetFontName(const QString& v) { format_.FontName = v; }
  [[nodiscard]] std::int16_t FontSize() const { return format_.FontSize; }
  void SetFontSize(std::int16_t v) { format_.FontSize = v; }
  [[nodiscard]] double leadlineAngle() const { return format_.leadlineAngle; }
  void SetleadlineAngle(double v) { format_.leadlineAngle = v; }
  [[nodiscard]] double LeadLineLength() const { return format_.LeadLineLength; }
  void SetLeadLineLength(double v) { format_.LeadLineLength = v; }
  void SetMarkDragPoints(bool on) override { format_.MarkDragPoints = on; }

  void ShowWholeDrawing() override;
  // Lays out the dimension lines of DrawingData for the pointer.
  void DimensionDwg() override;
  void RefreshDrawingBoard() override;

  void SetPaperWidth(double v) { paper_.PaperWidth = v; }
  void SetPaperHeight(double v) { paper_.PaperHeight = v; }
  void SetPaperOrientation(std::int16_t v) { paper_.PaperOrientation = v; }
  void SetObjectLen(double v) { paper_.ObjectLen = v; }
  void SetObjectRef(std::int16_t v) { paper_.ObjectRef = v; }
  void SetPrinterZoom(double v) { paper_.PrinterZoom = v; }
  // Prints the text block and the drawing, one document per copy; x and y
  // place the text block in cm from the page's top-left. Printer failures
  // (PrintError) go to the caller; the drawing steps the printer refused
  // are left out and given back.
  [[nodiscard]] fecore::SkippedSteps PrintDrawing(std::int16_t copies, double x, double y, const QString& line1,
                                                  const QString& line2, const QString& line3, const QString& line4);
  // What the drawing covers on paper at that zoom (cm a metre), its texts
  // at their printed size: world metres, y upwards.
  [[nodiscard]] WorldExtent PrintedExtent(double zoom) const;
  // The printer PrintDrawing uses; without one, the system's default printer.
  void SetPrinter(std::unique_ptr<PrintBackend> printer);

  // State the holder and tests may read.
  [[nodiscard]] bool Dimensioned() const { return interaction_.Dimensioned(); }
  [[nodiscard]] const DimHitTable& DimHits() const { return interaction_.table(); }
  [[nodiscard]] const VisibleRange& Visible() const { return visible_; }
  [[nodiscard]] double TwipsPerPixel() const { return twips_per_pixel_; }
  [[nodiscard]] const BoardFormat& Format() const { return format_; }
  [[nodiscard]] const PaperSettings& Paper() const { return paper_; }
  [[nodiscard]] CanvasMapping canvasMapping() const override;

 signals:
  void ItemEdited(const QString& tag, double value);
  // A value typed over a dimension text was refused: why, and how to type it.
  void ValueRefused(const QString& reason);
  void DwgClick();
  // The drawing on the screen leaves out steps the screen refused: what and
  // why, one reason a line. Raised once for the same reasons, queued after
  // the paint that met them.
  void DrawingIncomplete(const QString& left_out);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Canvas;
  class FontMeasure;
  friend class Canvas;

  static std::int16_t LineTypeOf(const QString& text);
  static std::int16_t WidthOf(double width);

  void placeCanvas();
  void updateHorizontalRange();
  void updateVerticalRange();
  void horizontalMoved(int value);
  void verticalMoved(int value);
  void paintCanvas(QPainter& painter);
  [[nodiscard]] int px(double twips) const;

  // BoardView
  void setPointer(PointerShape shape) override;
  void showMarker(Marker marker, double x, double y) override;
  void parkMarkers() override;
  void applyEditFont() override;
  void showEditBox(double x, double y, double width, double height, const QString& text) override;
  void clearEditBox() override;
  void moveEditBoxAway() override;
  void selectAllAndFocusEditBox() override;
  [[nodiscard]] QString editBoxText() const override;
  [[nodiscard]] TextMeasure& measure() override;
  [[nodiscard]] VisibleRange updateVisibleRange() override;
  [[nodiscard]] const EdgeListClass& drawingData() const override { return data_; }
  void itemEdited(const QString& tag, double value) override { emit ItemEdited(tag, value); }
  void valueRefused(const QString& reason) override { emit ValueRefused(reason); }
  void dwgClick() override { emit DwgClick(); }
  void repaint() override;

  EdgeListClass data_;
  std::shared_ptr<ViewPreferencesClass> view_;
  BoardFormat format_;
  PaperSettings paper_;
  DimInteraction interaction_;
  VisibleRange visible_;
  double twips_per_pixel_ = 15.0;
  double canvas_width_ = 0.0;   // twips
  double canvas_height_ = 0.0;  // twips
  std::unique_ptr<FontMeasure> measure_;
  std::unique_ptr<PrintBackend> printer_;
  std::unique_ptr<QPrinter> system_printer_;
  // What the paints left out, as DrawingIncomplete told it.
  fecore::ToldOnce told_;

  QWidget* picWindow_ = nullptr;
  Canvas* picPreview_ = nullptr;
  QScrollBar* vertScroll_ = nullptr;
  QScrollBar* horzScroll_ = nullptr;
  QLineEdit* txtDim_ = nullptr;
  QWidget* PicVertDim_ = nullptr;
  QWidget* PicVertDimFix_ = nullptr;
  QWidget* PicHorizDim_ = nullptr;
  QWidget* PicHorizDimFix_ = nullptr;
};

}  // namespace fedrawing
