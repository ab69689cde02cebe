// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/help_viewer.h"

#include "core/text/cp1252.h"
#include "ui/help/help_browser.h"
#include "ui/help/help_topics.h"
#include "ui/toolkit/ez_fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Each list item holds its target in this role; openItem and markContentsEntry read it back.
constexpr int kTargetRole = Qt::UserRole;
// The starting size, also used for the splitter's first widths; placeOnScreen keeps it within nine
// tenths of the screen.
constexpr QSize kPreferredSize(900, 640);
constexpr int kListWidth = 240;
// Follows the order of the addTab calls in the constructor: contents first, index second.
constexpr int kIndexTab = 1;
constexpr int32_t kHelpFont = 6; // the forms' ordinary font
constexpr qreal kHelpPoints = 10.0;

// "budget.html#slider" gives "budget.html"; a target without "#" is returned whole.
QString pageOf(const QString& target) {
    return target.section(QLatin1Char('#'), 0, 0);
}

} // namespace

HelpViewer::HelpViewer(const QString& folder) : QWidget(nullptr), folder_(folder) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false); // closing help never ends the program
    setWindowTitle(FromCp1252("Quillmark Help"));
    // The program's own font, in the size of the pages' text; the pages take it as theirs.
    QFont font = EzFont(kHelpFont);
    font.setPointSizeF(kHelpPoints);
    setFont(font);

    // The browser is made before the button row, whose buttons are connected to it, and the index
    // tab sets keywordBox_ before the tab-change handler can use it.
    browser_ = new HelpBrowser(folder_, this);
    browser_->setAccessibleName(FromCp1252("Help page"));
    tabs_ = new QTabWidget(this);
    tabs_->addTab(makeContentsTab(), FromCp1252("&Contents"));
    tabs_->addTab(makeIndexTab(), FromCp1252("I&ndex"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    // With 900 pixels that is 240 for the lists and 660 for the page; stretch factor 1 gives any
    // extra width to the page.
    splitter->setSizes({kListWidth, kPreferredSize.width() - kListWidth});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeButtonRow());
    layout->addWidget(splitter, 1);

    // Runs on every page change: list choices, links in pages, Back and Forward.
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::markContentsEntry);
    // Alt+N (or a click) on the Index tab puts the focus where a keyword is typed.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kIndexTab) keywordBox_->setFocus(Qt::ShortcutFocusReason);
    });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    placeOnScreen();
}

// A click, an activation and a move of the current row (arrow keys) each open the entry;
// markContentsEntry blocks the list's signals, so its own row changes do not open pages.
QWidget* HelpViewer::makeContentsTab() {
    contents_ = new QListWidget;
    contents_->setAccessibleName(FromCp1252("Contents"));
    fillList(contents_, kHelpContentsList);
    connect(contents_, &QListWidget::itemClicked, this, &HelpViewer::openItem);
    connect(contents_, &QListWidget::itemActivated, this, &HelpViewer::openItem);
    connect(contents_, &QListWidget::currentItemChanged, this,
            [this](const QListWidgetItem* item) { openItem(item); });
    return contents_;
}

QWidget* HelpViewer::makeIndexTab() {
    auto* tab = new QWidget;
    keywordBox_ = new QLineEdit(tab);
    keywordBox_->setPlaceholderText(FromCp1252("Type a keyword"));
    keywordBox_->setAccessibleName(FromCp1252("Keyword"));
    keywords_ = new QListWidget(tab);
    keywords_->setAccessibleName(FromCp1252("Index"));
    fillList(keywords_, kHelpKeywordList);
    connect(keywordBox_, &QLineEdit::textEdited, this, &HelpViewer::findKeyword);
    // Return opens the row that findKeyword last made current; with no current row openItem does
    // nothing.
    connect(keywordBox_, &QLineEdit::returnPressed, this, [this] { openItem(keywords_->currentItem()); });
    connect(keywords_, &QListWidget::itemClicked, this, &HelpViewer::openItem);
    connect(keywords_, &QListWidget::itemActivated, this, &HelpViewer::openItem);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(keywordBox_);
    layout->addWidget(keywords_, 1);
    return tab;
}

QWidget* HelpViewer::makeButtonRow() {
    auto* row = new QWidget(this);
    back_ = new QPushButton(FromCp1252("< &Back"), row);
    forward_ = new QPushButton(FromCp1252("&Forward >"), row);
    auto* home = new QPushButton(FromCp1252("Con&tents Page"), row);
    // Both start disabled until the browser reports history to go back or forward to.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(home, &QPushButton::clicked, this, &HelpViewer::showContents);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(back_);
    layout->addWidget(forward_);
    layout->addWidget(home);
    layout->addStretch(1);
    return row;
}

// A list file that cannot be opened leaves the list empty. Entries keep the file's order, and
// titles and targets are converted from code page 1252.
void HelpViewer::fillList(QListWidget* list, const char* fileName) {
    QFile file(QDir(folder_).filePath(FromCp1252(fileName)));
    if (!file.open(QIODevice::ReadOnly)) return; // the page pane says what is missing
    const QByteArray bytes = file.readAll();
    for (const HelpEntry& entry : ParseHelpList(std::string_view(bytes.constData(), bytes.size()))) {
        auto* item = new QListWidgetItem(FromCp1252(entry.title), list);
        item->setData(kTargetRole, FromCp1252(entry.target));
    }
}

void HelpViewer::openItem(const QListWidgetItem* item) {
    if (item) showTarget(item->data(kTargetRole).toString());
}

// Selects the first row, in list order, whose title starts with the typed text, ignoring case and
// outer blanks, and scrolls it to the top. Typing "bud" finds "Budget" if no earlier title starts
// so. With no match, or with blank text, the current row stays as it was.
void HelpViewer::findKeyword(const QString& typed) {
    const QString wanted = typed.trimmed();
    if (wanted.isEmpty()) return;
    for (int row = 0; row < keywords_->count(); ++row) {
        if (keywords_->item(row)->text().startsWith(wanted, Qt::CaseInsensitive)) {
            keywords_->setCurrentRow(row);
            keywords_->scrollToItem(keywords_->item(row), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// Keeps the contents entry of the page shown selected, without opening it again. The browser
// reports the new page before source() answers with it, so the page comes from the signal.
void HelpViewer::markContentsEntry(const QUrl& shown) {
    const QString page = QFileInfo(shown.toLocalFile()).fileName();
    const QSignalBlocker quiet(contents_);
    // The selection is cleared first, so a page with no contents entry leaves no entry selected.
    contents_->clearSelection();
    for (int row = 0; row < contents_->count(); ++row) {
        // Only the page part is compared, so an entry with an anchor matches the page at any
        // anchor; the first matching row wins.
        if (pageOf(contents_->item(row)->data(kTargetRole).toString()) == page) {
            contents_->setCurrentRow(row);
            return;
        }
    }
}

void HelpViewer::showContents() {
    tabs_->setCurrentIndex(0);
    showTarget(FromCp1252(kHelpContentsPage));
}

void HelpViewer::showIndex() {
    tabs_->setCurrentIndex(kIndexTab);
    // The contents page is opened only when nothing has been shown yet; an index opened over a
    // page keeps that page.
    if (browser_->source().isEmpty()) showTarget(FromCp1252(kHelpContentsPage));
    keywordBox_->setFocus(Qt::OtherFocusReason);
    keywordBox_->selectAll();
}

void HelpViewer::showTopic(int32_t context) {
    const std::string page = HelpPageForContext(context);
    // A number without a topic opens the contents, where every topic can be found.
    showTarget(FromCp1252(page.empty() ? std::string(kHelpContentsPage) : page));
}

void HelpViewer::showTarget(const QString& target) {
    const QUrl url = HelpTargetUrl(folder_, target);
    // Asking again for the page already shown reloads it, so loadResource reads the file anew
    // instead of the view staying as it is.
    if (url == browser_->source())
        browser_->reload();
    else
        browser_->setSource(url);
}

void HelpViewer::present() {
    // A modal dialog of the program blocks every window that is not its own: the help window
    // opened from such a dialog (F1, a Help button) is made the dialog's, so that it can be read.
    QWindow* owner = nullptr;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this)
        owner = modal->windowHandle();
    winId(); // the window handle exists from now on
    // With no other modal dialog the owner is null, which also clears an owner set by an earlier
    // call.
    windowHandle()->setTransientParent(owner);
    // Only the minimised flag is removed, so a maximised window stays maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void HelpViewer::placeOnScreen() {
    QSize size = kPreferredSize;
    // Each side is capped at nine tenths of the available area: 1280×720 keeps 900×640, and
    // 800×600 gives 720×540, centred. With no primary screen the window is only resized, not
    // moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        size = size.boundedTo(area.size() * 9 / 10);
        resize(size);
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
        return;
    }
    resize(size);
}
