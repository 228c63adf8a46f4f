#pragma once

#include "base/Ui.h"

#include <QPointer>
#include <QWidget>

class QProgressDialog;

namespace gui {

// The desktop form of the Ui port: message boxes with the system's icons, the file dialogs
// and a modeless progress window.
class QtUi : public base::Ui {
public:
    explicit QtUi(QWidget* parent = nullptr) : m_parent(parent) {}
    ~QtUi() override;

    void setParent(QWidget* parent) { m_parent = parent; }

    Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title) override;
    QString chooseFile(const QString& title, const QString& filter) override;
    QString chooseFolder(const QString& title) override;
    void progressBegin(const QString& title, int steps) override;
    void progressStep(int step, const QString& line1, const QString& line2 = {}) override;
    void progressEnd() override;
    void processEvents() override;

    // The system joins the lines of its messages with a carriage return; a message box
    // breaks lines on a line feed.
    static QString testoVisibile(const QString& text);

private:
    QPointer<QWidget> m_parent;
    QProgressDialog* m_progress = nullptr;
};

} // namespace gui
