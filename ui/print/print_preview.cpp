// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/print_preview.h"

#include "core/settings/app_paths.h"
#include "core/text/cp1252.h"
#include "core/text/dialog_text.h"
#include "core/text/file_name.h"
#include "render/page_render.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/msgbox/write_notice.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// The zoom steps in percent of the paper's true size, for zooming in and out from any zoom.
constexpr std::array<int, 11> kZoomSteps = {25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400};
// The room around the page inside the scroll area, in pixels.
constexpr int kPageMargin = 10;
// A wheel's notch; a high-resolution wheel zooms once its turns add up to one.
constexpr int kWheelNotch = 120;
// The smallest zoom a fit may reach in a very small window.
constexpr double kSmallestFit = 0.05;

// The window's texts (code page 1252: 0x85 is the ellipsis).
constexpr char kTitle[] = "Print Preview";
// The "&" in a caption marks its access key, for example Alt+F for Fit Page; SpokenName strips it
// for screen readers.
constexpr char kFitPageCaption[] = "&Fit Page";
constexpr char kFitWidthCaption[] = "Fit &Width";
constexpr char kZoomOutCaption[] = "Zoom &Out";
constexpr char kZoomInCaption[] = "Zoom &In";
constexpr char kPrintCaption[] = "&Print\x85";
constexpr char kSaveCaption[] = "&Save as PDF\x85";
constexpr char kCloseCaption[] = "&Close";
constexpr char kSaveDialogTitle[] = "Save as PDF";
constexpr char kSuggestedFileName[] = "Yearly Proposal.pdf"; // for a page that names none
constexpr char kPdfFilter[] = "PDF files (*.pdf)";

// Every page of the record one under another, a margin's width of the window between them; a
// one-page record is just its page.
QImage PagesImage(const PageRecord& page, double dotsPerInch) {
    // The first page fixes the size: each further page is drawn one page height plus kPageMargin
    // lower. Three pages 1000 pixels high make 3 * (1000 + 10) - 10 = 3020 pixels, with no margin
    // after the last page. The transparent fill lets the gaps show the scroll area's dark
    // background.
    QImage first = RenderPageImage(page, dotsPerInch);
    if (PageCount(page) == 1) return first;
    QImage stacked(first.width(),
                   static_cast<int>(PageCount(page)) * (first.height() + kPageMargin) - kPageMargin,
                   QImage::Format_ARGB32_Premultiplied);
    stacked.fill(Qt::transparent);
    QPainter painter(&stacked);
    painter.drawImage(0, 0, first);
    for (size_t index = 1; index < PageCount(page); ++index)
        painter.drawImage(0, static_cast<int>(index) * (first.height() + kPageMargin),
                          RenderPageImage(page, dotsPerInch, index));
    return stacked;
}

QString Text(const char* cp1252) {
    return FromCp1252(cp1252);
}

// The caption as screen readers say it: without the "&" and the ellipsis.
QString SpokenName(const char* caption) {
    QString name = Text(caption);
    name.remove(QLatin1Char('&'));
    name.remove(QChar(0x2026));
    return name;
}

// Not an auto-default button, so giving it focus does not make Enter press it.
QPushButton* AddButton(QHBoxLayout* row, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(Text(caption), parent);
    button->setAccessibleName(SpokenName(caption));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

// The window in use, which the preview is modal over: the planner when it printed.
QWidget* WindowInUse() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == Text(kProgramName)) return widget;
    return nullptr;
}

} // namespace

// The page is moved into page_ and kept for every redraw, print and save. The viewport's events
// pass through eventFilter, which refits on resize and zooms on Ctrl+wheel.
PrintPreviewWindow::PrintPreviewWindow(PageRecord page, QWidget* parent)
    : QDialog(parent), page_(std::move(page)) {
    setWindowTitle(Text(kTitle));
    setModal(true);

    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setAccessibleName(QStringLiteral("Page view"));
    pageView_ = new QLabel(scroll_);
    pageView_->setAccessibleName(QStringLiteral("Page"));
    scroll_->setWidget(pageView_);
    scroll_->viewport()->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    fitPageButton_ = AddButton(buttons, kFitPageCaption, this);
    fitWidthButton_ = AddButton(buttons, kFitWidthCaption, this);
    fitPageButton_->setCheckable(true);
    fitWidthButton_->setCheckable(true);
    zoomOutButton_ = AddButton(buttons, kZoomOutCaption, this);
    zoomLabel_ = new QLabel(this);
    zoomLabel_->setAccessibleDescription(QStringLiteral("Zoom"));
    zoomLabel_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000 %")));
    zoomLabel_->setAlignment(Qt::AlignCenter);
    buttons->addWidget(zoomLabel_);
    zoomInButton_ = AddButton(buttons, kZoomInCaption, this);
    buttons->addStretch();
    QPushButton* printButton = AddButton(buttons, kPrintCaption, this);
    QPushButton* saveButton = AddButton(buttons, kSaveCaption, this);
    QPushButton* closeButton = AddButton(buttons, kCloseCaption, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll_, 1);
    layout->addLayout(buttons);

    connect(fitPageButton_, &QPushButton::clicked, this, &PrintPreviewWindow::fitPage);
    connect(fitWidthButton_, &QPushButton::clicked, this, &PrintPreviewWindow::fitWidth);
    connect(zoomOutButton_, &QPushButton::clicked, this, &PrintPreviewWindow::zoomOut);
    connect(zoomInButton_, &QPushButton::clicked, this, &PrintPreviewWindow::zoomIn);
    connect(printButton, &QPushButton::clicked, this, &PrintPreviewWindow::print);
    connect(saveButton, &QPushButton::clicked, this, &PrintPreviewWindow::saveAsPdf);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // The keys of document viewers: Ctrl++ (or Ctrl+=, the same key unshifted), Ctrl+- and
    // Ctrl+0 for the whole page again.
    const std::array<std::pair<QKeySequence, void (PrintPreviewWindow::*)()>, 6> keys = {{
        {QKeySequence::ZoomIn, &PrintPreviewWindow::zoomIn},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), &PrintPreviewWindow::zoomIn},
        {QKeySequence::ZoomOut, &PrintPreviewWindow::zoomOut},
        {QKeySequence(Qt::CTRL | Qt::Key_0), &PrintPreviewWindow::fitPage},
        {QKeySequence::Print, &PrintPreviewWindow::print},
        {QKeySequence::Save, &PrintPreviewWindow::saveAsPdf},
    }};
    // Each shortcut is a child of the dialog, so it is deleted with the dialog.
    for (const auto& [sequence, command] : keys)
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, command);
    closeButton->setFocus();

    // Nine tenths of the screen's height, and as wide as the whole page needs at that height.
    const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // Integer arithmetic: a screen 1000 pixels high gives a window 900 high.
    const int height = screen.height() * 9 / 10;
    // The page gets the height left after the button row and four margins, and its width follows
    // the page's proportions. With 820 pixels left and a page three quarters as wide as it is
    // high, the window is 615 + 40 = 655 wide.
    const int pageHeight = height - buttons->sizeHint().height() - 4 * kPageMargin;
    const int width = static_cast<int>(pageHeight * kPageWidthInches / kPageHeightInches) + 4 * kPageMargin;
    // At least as wide as the buttons need, and at most as wide as the screen.
    resize(std::min(std::max(width, sizeHint().width()), screen.width()), height);
    // Drawn now at a fit that showEvent works out again once the final size is known.
    showPage();
}

// Rounded, so a zoom of 0.666 shows as 67 %.
int PrintPreviewWindow::zoomPercent() const {
    return static_cast<int>(std::lround(zoom_ * 100));
}

void PrintPreviewWindow::fitPage() {
    fit_ = Fit::Page;
    showPage();
}

void PrintPreviewWindow::fitWidth() {
    fit_ = Fit::Width;
    showPage();
}

// Takes the first step above the current percent plus a half, so a zoom already on a step moves
// on: 67 % goes to 75 %, and a fitted 82.3 % goes to 100 %. At 400 % no step is larger, so the
// zoom stays.
void PrintPreviewWindow::zoomIn() {
    const double percent = zoom_ * 100;
    const auto next =
        std::find_if(kZoomSteps.begin(), kZoomSteps.end(), [&](int step) { return step > percent + 0.5; });
    zoomTo((next == kZoomSteps.end() ? kZoomSteps.back() : *next) / 100.0);
}

// The mirror of zoomIn, searching from the largest step down: a fitted 82.3 % goes to 75 %, and at
// 25 % the zoom stays.
void PrintPreviewWindow::zoomOut() {
    const double percent = zoom_ * 100;
    const auto next =
        std::find_if(kZoomSteps.rbegin(), kZoomSteps.rend(), [&](int step) { return step < percent - 0.5; });
    zoomTo((next == kZoomSteps.rend() ? kZoomSteps.front() : *next) / 100.0);
}

// Any zoom set here ends the fit, so later resizes no longer change it.
void PrintPreviewWindow::zoomTo(double zoom) {
    fit_ = Fit::None;
    zoom_ = zoom;
    showPage();
}

// The zoom at which the true-size page (its inches times the logical dots per inch) fits the
// viewport less a margin on each side. With 600 by 800 pixels of room and a page of 816 by 1056,
// Page gives min(0.735, 0.758) = 0.735. The result never falls below kSmallestFit.
double PrintPreviewWindow::fittedZoom() const {
    const QSize room = scroll_->maximumViewportSize() - QSize(2 * kPageMargin, 2 * kPageMargin);
    const double trueWidth = kPageWidthInches * logicalDpiX();
    const double trueHeight = kPageHeightInches * logicalDpiY();
    if (fit_ == Fit::Width) {
        // The page will be taller than the window: leave room for the scroll bar it brings.
        const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
        return std::max(kSmallestFit, (room.width() - bar) / trueWidth);
    }
    return std::max(kSmallestFit, std::min(room.width() / trueWidth, room.height() / trueHeight));
}

// Only the viewport's events are handled here; every other event goes on to QDialog unchanged.
bool PrintPreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport()) {
        if (event->type() == QEvent::Resize && fit_ != Fit::None) {
            // Only when the fit asks for another size, so that the page's own new size (and the
            // scroll bars it may bring or take) does not start it again.
            if (std::fabs(fittedZoom() - zoom_) > 1e-3) showPage();
        } else if (event->type() == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (wheel->modifiers() & Qt::ControlModifier) {
                // Turns add up in wheelTurn_, so a high-resolution wheel sending 40 at a time
                // zooms on its third turn, and any remainder is kept for the next turn. The event
                // is consumed so the page does not also scroll; without Ctrl it scrolls as usual.
                wheelTurn_ += wheel->angleDelta().y();
                for (; wheelTurn_ >= kWheelNotch; wheelTurn_ -= kWheelNotch)
                    zoomIn();
                for (; wheelTurn_ <= -kWheelNotch; wheelTurn_ += kWheelNotch)
                    zoomOut();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PrintPreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (fit_ != Fit::None) showPage(); // the window's final size is known now
}

// The image is rendered at the logical dpi times the zoom times the device pixel ratio, then
// marked with that ratio. It therefore takes the zoomed size in logical pixels but stays sharp on
// a dense screen: 96 dpi, zoom 1 and ratio 2 render at 192 dpi.
void PrintPreviewWindow::showPage() {
    if (fit_ != Fit::None) zoom_ = fittedZoom();
    const double ratio = devicePixelRatioF();
    QImage image = PagesImage(page_, logicalDpiX() * zoom_ * ratio);
    image.setDevicePixelRatio(ratio);
    pageView_->setPixmap(QPixmap::fromImage(image));
    pageView_->resize(pageView_->sizeHint());
    zoomLabel_->setText(QString::number(zoomPercent()) + QStringLiteral(" %"));
    // The buttons follow the rounded percent, so Zoom Out is off at 25 % and Zoom In is off at 400
    // %.
    zoomOutButton_->setEnabled(zoomPercent() > kZoomSteps.front());
    zoomInButton_->setEnabled(zoomPercent() < kZoomSteps.back());
    // After a zoom step fit_ is None, so neither fit button stays checked.
    fitPageButton_->setChecked(fit_ == Fit::Page);
    fitWidthButton_->setChecked(fit_ == Fit::Width);
}

// Prints on Letter paper at high resolution, with the page's title as the document name. A
// cancelled print dialog prints nothing, and a failure notice names the printer and the reason.
void PrintPreviewWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(FromCp1252(page_.title));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const PrintResult printed = PrintPageOn(printer, page_);
    if (printed) return;
    ShowNotice("Printer Error",
               "The proposal could not be printed on " +
                   Literal(ToShownCp1252(printer.printerName()) + ": " + printed.reason) + ".",
               "Check that the printer is ready, then try again.");
}

// The suggested name is the page's own file name, or kSuggestedFileName when the page has none.
// The dialog adds .pdf to a name typed without an ending.
void PrintPreviewWindow::saveAsPdf() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(this, Text(kSaveDialogTitle),
                       QDir(folder).filePath(Text(page_.info.fileName.empty() ? kSuggestedFileName
                                                                              : page_.info.fileName.c_str())),
                       Text(kPdfFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    const FileResult written = WriteProposalPdf(page_, path);
    if (written) return;
    ShowWriteFailure({.subject = "Proposal",
                      .what = "The proposal",
                      .advice = "Check that the folder exists, can be written and has room, then try again."},
                     ToFileName(path), written.reason, written.inPlace);
}

// exec returns only once the modal preview is closed, and the result is always true.
bool ShowPrintPreview(const PageRecord& page) {
    PrintPreviewWindow preview(page, WindowInUse());
    preview.exec();
    return true;
}
