#pragma once
// The program's windows on Qt: a top-level window holding a widget that shows a canvas.

#include <QMainWindow>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/platform.h"
#include "platform/qt/qt_canvas.h"

class QHBoxLayout;
class QScrollBar;

namespace zw {

class QtPlatform;

// Paints a canvas scaled to the widget with its aspect kept, and turns keys, clicks and the
// wheel into events of one window. Click positions are mapped back to canvas pixels, so that
// nothing above the platform knows the scale.
class CanvasWidget : public QWidget {
public:
    CanvasWidget(QtPlatform& platform, int windowId, int w, int h, QWidget* parent);
    QtCanvas& canvas() { return canvas_; }
    QSize sizeHint() const override { return {canvas_.width(), canvas_.height()}; }
    bool hasHeightForWidth() const override { return false; }
    // Where the picture lies in the widget, and the canvas pixel under a widget position
    // (nullopt outside the picture).
    QRectF pictureRect() const;
    std::optional<QPoint> toCanvas(QPointF widgetPos) const;
    std::function<void()> onResize;  // the picture moved or changed its scale

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override {
        if (onResize) onResize();
    }
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QtPlatform& platform_;
    int id_;
    QtCanvas canvas_;
};

// A top-level window whose close box only reports; the program decides whether to close.
class TopLevel : public QMainWindow {
public:
    explicit TopLevel(std::function<void()> onCloseRequest, QWidget* parent = nullptr)
        : QMainWindow(parent), onCloseRequest_(std::move(onCloseRequest)) {}
    bool closing = false;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::function<void()> onCloseRequest_;
};

class QtWindow : public Window {
public:
    // With a questionOwner the window is a modal question centred on that window. The picture
    // first comes up at `scale` (the main window's, so that the windows keep their places
    // beside each other), or smaller where the screen has no room.
    QtWindow(QtPlatform& platform, int id, const std::string& title, int x, int y, int w, int h,
             QWidget* parent, QWidget* questionOwner = nullptr, double scale = 1.0);
    ~QtWindow() override;
    int id() const override { return id_; }
    Canvas& canvas() override { return canvasWidget_->canvas(); }
    void setTitle(const std::string& title) override;
    void move(int x, int y) override;
    int x() const override;
    int y() const override;
    void setScrollBar(bool visible, int min, int max, int pageStep, int value) override;
    void setScrollValue(int value) override;
    void placeScrollBar(int x, int y, int w, int h) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void activate() override;

    TopLevel* top() const { return top_; }
    CanvasWidget* canvasWidget() const { return canvasWidget_; }
    void repaintIfChanged();
    // Screen pixels per canvas pixel of the picture as shown now.
    double pictureScale() const;
    // Runs a change of the window's frame (a new menu bar) without shrinking the picture.
    void keepPictureSize(const std::function<void()>& change);

private:
    QtPlatform& platform_;
    int id_;
    int w_, h_;
    void fitToScreen(int x, int y, double scale);
    TopLevel* top_;
    CanvasWidget* canvasWidget_;
    QHBoxLayout* layout_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QRect scrollArea_;  // in canvas pixels; empty: beside the canvas
    void placeScrollBarInside();
    bool open_ = true;
};

}  // namespace zw
