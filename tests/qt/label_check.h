#pragma once
// Whether the labels of a dialog show their whole text (nothing cut at the right or bottom).

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <cstdlib>
#include <string>
#include <vector>

namespace zw {

// The texts of the visible labels of `dialog` that do not fit their label or the dialog.
inline std::vector<std::string> clippedLabels(const QWidget* dialog) {
    std::vector<std::string> out;
    for (const QLabel* l : dialog->findChildren<QLabel*>()) {
        // Only its own labels: forms opened over a window are its children too.
        if (!l->isVisible() || l->text().isEmpty() || l->window() != dialog) continue;
        const QRect room = l->contentsRect();
        const int flags = Qt::AlignLeft | Qt::AlignTop | (l->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect need =
            l->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), flags, l->text());
        const QRect inDialog(l->mapTo(dialog, QPoint(0, 0)), l->size());
        if (need.width() > room.width() || need.height() > room.height() ||
            !dialog->rect().contains(inDialog))
            out.push_back(l->text().toStdString() + " (needs " + std::to_string(need.width()) +
                          "x" + std::to_string(need.height()) + ", has " +
                          std::to_string(room.width()) + "x" + std::to_string(room.height()) + ")");
    }
    return out;
}

// Saves the dialog as PNG into $ZW_KEEP_PNG, to look at it.
inline void keepPicture(QWidget* dialog, const std::string& name) {
    if (const char* dir = std::getenv("ZW_KEEP_PNG"))
        dialog->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

}  // namespace zw
