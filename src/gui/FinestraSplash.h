#pragma once

#include <QWidget>

namespace gui {

// The window shown while the main window loads: the program's title and version.
class FinestraSplash : public QWidget {
    Q_OBJECT
public:
    explicit FinestraSplash(QWidget* parent = nullptr);
};

} // namespace gui
