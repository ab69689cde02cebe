// SPDX-License-Identifier: GPL-3.0-or-later
// Where the planner opens under a real window manager (Openbox on Xvfb, started by
// tests/support/desktop_session.sh): a window kept at the screen's edge reopens there.
#include "tests/planner/planner_fixture.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest/QTest>

#include <string>

using namespace qm;

namespace {

bool OnXDisplay() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// --- Placement under the window manager -----------------------------------------------------------

// Waits until the window manager has framed the window and the frame has come to rest.
QPoint FramedPlace(QWidget* window) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry() != window->geometry(); }, 5000))
        << "never framed";
    QPoint last(-1, -1);
    for (int i = 0; i < 20 && window->frameGeometry().topLeft() != last; ++i) {
        last = window->frameGeometry().topLeft();
        QTest::qWait(100);
    }
    return window->frameGeometry().topLeft();
}

class Desktop : public PlannerFixture {
  protected:
    void SetUp() override {
        if (!OnXDisplay()) GTEST_SKIP() << "needs an X display with a window manager (desktop_session.sh)";
        PlannerFixture::SetUp();
    }
};

TEST_F(Desktop, AWindowKeptAtTheScreensEdgeReopensThere) {
    struct Edge {
        const char* name;
        bool right, bottom;
    };
    for (const Edge& edge :
         {Edge{"right", true, false}, Edge{"bottom", false, true}, Edge{"corner", true, true}}) {
        SCOPED_TRACE(edge.name);
        open();
        QWidget* window = eztest::Window(kForm);
        ASSERT_NE(window, nullptr);
        FramedPlace(window);
        const QRect area = window->screen()->availableGeometry();
        const QSize outer = window->frameGeometry().size();
        const QPoint wanted(edge.right ? area.right() + 1 - outer.width() : area.left() + 40,
                            edge.bottom ? area.bottom() + 1 - outer.height() : area.top() + 40);
        window->move(wanted);
        const QPoint kept = FramedPlace(window);
        EXPECT_LE(std::abs(kept.x() - wanted.x()) + std::abs(kept.y() - wanted.y()), 2)
            << "the window manager moved it";
        eztest::ClickMenu(kForm, kMenuExit);
        ASSERT_FALSE(eztest::FormExists(kForm));

        // As the next run of the program: the toolkit has seen no window manager's frame yet.
        eztest::Reset();
        eztest::Install(EventDispatch, DesignDispatch);
        open();
        window = eztest::Window(kForm);
        ASSERT_NE(window, nullptr);
        const QPoint reopened = FramedPlace(window);
        EXPECT_LE(std::abs(reopened.x() - kept.x()), 1) << reopened.x() << " for " << kept.x();
        EXPECT_LE(std::abs(reopened.y() - kept.y()), 1) << reopened.y() << " for " << kept.y();
        EXPECT_TRUE(area.contains(window->frameGeometry())) << "whole on the screen";
        eztest::ClickMenu(kForm, kMenuExit);
    }
}

} // namespace
