#pragma once
// The whole program on the real platform, started in a fresh working folder with the shipped
// files: for tests that run commands as the player does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_window.h"
#include "rows/row_store.h"
#include "shell/app.h"
#include "shell/startup.h"
#include "shell/working_dir.h"
#include "support/scoped_working_dir.h"
#include "support/temp_dir.h"

namespace zw {

class QtAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cwd_.emplace(dir_.path()).entered());
        if (seedFolder_) {
            ASSERT_TRUE(
                seedWorkingDirectory(std::string(ZW_SOURCE_DIR) + "/data", dir_.path()).empty());
        }
        app_ = std::make_unique<App>(p_);
        app_->dataDir = std::string(ZW_SOURCE_DIR) + "/data";
        p_.setPrintToPdf(dir_.file("schein.pdf"));
        startUp(*app_);
    }
    void TearDown() override {
        app_.reset();
        cwd_.reset();
    }
    // The window in front: a modal box, else the window the player works in.
    QWidget* frontWindow() {
        QWidget* f = QApplication::activeModalWidget();
        return f ? f : p_.frontWidget();
    }
    // Closes it as the player would: a message box with its button (its text is returned), a
    // chart on the main window with Escape (unless keepMain), any other window with its
    // close box.
    std::string closeFront(QWidget* front, bool keepMain = false) {
        if (front == p_.mainWidget()->window()) {
            if (keepMain) return {};
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(static_cast<QtWindow*>(p_.window(0))->canvasWidget(), &press);
        } else if (auto* box = qobject_cast<QMessageBox*>(front)) {
            const std::string text = box->text().toStdString();
            box->accept();
            return text;
        } else {
            front->close();
        }
        return {};
    }
    void putRows(const std::vector<RowValues>& rows) {
        app_->rows.clearAll();
        for (std::size_t i = 0; i < rows.size(); ++i) putRow(app_->rows, int(i) + 1, rows[i]);
        app_->rows.rowCount = int(rows.size());
    }

    bool seedFolder_ = false;  // the shipped files in the folder, as on a first start
    TempDir dir_;
    std::optional<ScopedWorkingDir> cwd_;
    QtPlatform p_;
    std::unique_ptr<App> app_;
};

}  // namespace zw
