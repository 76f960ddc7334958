#include "frontend/main/qt/file_viewer.hpp"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "frontend/main/qt/qt_desktop.hpp"
#include "frontend/main/qt/qt_message_ui.hpp"

namespace femain {

namespace {

// The room a viewer asks for at first, in characters of its font: a listing's
// 132 columns and 50 lines (a wider or longer text scrolls), at least 80
// columns; the help in a page of 90 columns.
constexpr int kListingColumns = 132;
constexpr int kLeastColumns = 80;
constexpr int kRows = 50;
constexpr int kHelpColumns = 90;
// Room kept free on the screen for the frame the window manager adds.
constexpr int kFrameRoom = 48;

// A listing's text as the viewer shows it: a form feed, which starts a new
// page of the listing, is no character to show.
QString listing_text(const std::string& bytes) {
  QString text = ui_text(bytes);
  text.remove(QChar('\f'));
  return text;
}

QString title_of(const std::string& path) { return ui_text(path) + " - Kurvo (read-only)"; }

}  // namespace

FileViewer::FileViewer(QWidget* owner, const ViewedFile& file) : QDialog(owner), kind_(file.kind) {
  setObjectName("FileViewer");
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  if (kind_ == ViewedAs::Html) {
    html_ = new QTextBrowser(this);
    html_->setObjectName("txtViewer");
    // Links within the help are followed here; no other program is started.
    html_->setOpenLinks(false);
    html_->setOpenExternalLinks(false);
    connect(html_, &QTextBrowser::anchorClicked, this, &FileViewer::follow_link);
    layout->addWidget(html_);
  } else {
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("txtViewer");
    text_->setReadOnly(true);
    // Read-only, yet the keyboard moves through it and selects for copying.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(fixed_pitch_font());
    layout->addWidget(text_);
  }
  auto* buttons = new QHBoxLayout;
  auto* note = new QLabel("Read-only. Esc closes this window.", this);
  note->setObjectName("labViewerNote");
  buttons->addWidget(note, 1);
  auto* close = new QPushButton("Close", this);
  close->setObjectName("cmdClose");
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  show_file(file);
  fit_to_screen();
}

void FileViewer::show_file(const ViewedFile& file) {
  path_ = file.path;
  setWindowTitle(title_of(path_));
  if (html_ != nullptr) {
    const int at = html_->verticalScrollBar()->value();
    // What the help links to and shows is found beside it.
    const QString folder = QFileInfo(ui_text(path_)).absolutePath();
    html_->setSearchPaths({folder});
    html_->document()->setBaseUrl(QUrl::fromLocalFile(folder + "/"));
    html_->setHtml(ui_text(file.text));
    html_->verticalScrollBar()->setValue(at);
    if (!file.anchor.empty()) {
      // Once more when laid out: a page not yet shown has no places to scroll to.
      const QString anchor = ui_text(file.anchor);
      html_->scrollToAnchor(anchor);
      QTimer::singleShot(0, html_, [browser = html_, anchor] { browser->scrollToAnchor(anchor); });
    }
  } else if (text_ != nullptr) {
    const int at = text_->verticalScrollBar()->value();
    text_->setPlainText(listing_text(file.text));
    text_->verticalScrollBar()->setValue(at);
  }
}

void FileViewer::fit_to_screen() {
  const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  QSize wanted;
  if (text_ != nullptr) {
    const QFontMetrics metrics(text_->font());
    int columns = kLeastColumns;
    for (const QString& line : text_->toPlainText().split('\n'))
      columns = std::max(columns, std::min(kListingColumns, static_cast<int>(line.size())));
    const int rows = std::min(kRows, std::max(text_->blockCount(), 1));
    wanted = QSize(metrics.horizontalAdvance(QString(columns, QChar('0'))), metrics.lineSpacing() * rows);
  } else {
    const QFontMetrics metrics(html_->font());
    wanted = QSize(metrics.horizontalAdvance(QString(kHelpColumns, QChar('n'))), metrics.lineSpacing() * kRows);
  }
  // The text's room, its scroll bars and frame, and the row of the button.
  const QSize chrome = sizeHint() - (text_ != nullptr ? text_->sizeHint() : html_->sizeHint());
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize room(area.width() - kFrameRoom, area.height() - kFrameRoom);
  const QSize size = (wanted + chrome + QSize(2 * bar, 2 * bar)).boundedTo(room);
  resize(size);
  move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void FileViewer::follow_link(const QUrl& url) {
  // A place in the help itself; a link out of it is not followed.
  if (url.hasFragment() &&
      (url.path().isEmpty() || url.toLocalFile() == QFileInfo(ui_text(path_)).absoluteFilePath())) {
    html_->scrollToAnchor(url.fragment());
  }
}

}  // namespace femain
