/*
 * Implements the Ui port with Qt widgets, each parented to m_parent. message maps the port's icon
 * and button enums onto a QMessageBox and maps its result back to an Answer. The file calls wrap
 * the static QFileDialog helpers. Progress goes through a single QProgressDialog owned by this
 * object: progressBegin replaces any window already open, progressStep does nothing until one
 * exists, and the destructor ends it.
 */
#include "gui/QtUi.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>

namespace gui {

namespace {

QMessageBox::Icon iconaDi(base::Ui::Icon icon) {
    switch (icon) {
    case base::Ui::Icon::Critical:
        return QMessageBox::Critical;
    case base::Ui::Icon::Exclamation:
        return QMessageBox::Warning;
    case base::Ui::Icon::Information:
        return QMessageBox::Information;
    case base::Ui::Icon::Question:
        return QMessageBox::Question;
    case base::Ui::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons pulsantiDi(base::Ui::Buttons buttons) {
    switch (buttons) {
    case base::Ui::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case base::Ui::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case base::Ui::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case base::Ui::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Any button outside the three cases, Ok included, is reported as Ok.
base::Ui::Answer rispostaDi(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return base::Ui::Answer::Yes;
    case QMessageBox::No:
        return base::Ui::Answer::No;
    case QMessageBox::Cancel:
        return base::Ui::Answer::Cancel;
    default:
        return base::Ui::Answer::Ok;
    }
}

} // namespace

QtUi::~QtUi() {
    progressEnd();
}

// Windows line endings are replaced first, so "a\r\nb" becomes "a\nb" rather than two breaks; any
// lone carriage return left after that turns into a line feed.
QString QtUi::testoVisibile(const QString& text) {
    QString visibile = text;
    visibile.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    visibile.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return visibile;
}

base::Ui::Answer QtUi::message(const QString& text, Icon icon, Buttons buttons,
                               const QString& title) {
    QMessageBox box(iconaDi(icon), title, testoVisibile(text), pulsantiDi(buttons), m_parent);
    return rispostaDi(box.exec());
}

QString QtUi::chooseFile(const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(m_parent, title, QString(), filter);
}

QString QtUi::chooseFolder(const QString& title) {
    return QFileDialog::getExistingDirectory(m_parent, title);
}

void QtUi::progressBegin(const QString& title, int steps) {
    // Any earlier window is deleted first, so at most one progress window exists at a time.
    progressEnd();
    m_progress = new QProgressDialog(m_parent);
    m_progress->setWindowTitle(title);
    // The window has no cancel button. A minimum duration of zero shows it at once, instead of
    // after QProgressDialog's default delay.
    m_progress->setCancelButton(nullptr);
    m_progress->setRange(0, steps);
    m_progress->setMinimumDuration(0);
    m_progress->setWindowModality(Qt::NonModal);
    m_progress->show();
    // Pending events are processed so the window paints before the caller's work takes over the
    // thread.
    processEvents();
}

void QtUi::progressStep(int step, const QString& line1, const QString& line2) {
    if (!m_progress)
        return;
    m_progress->setValue(step);
    // line2 goes on a second line only when it is not empty.
    m_progress->setLabelText(line2.isEmpty() ? line1 : line1 + QLatin1Char('\n') + line2);
    processEvents();
}

void QtUi::progressEnd() {
    // Deleting a null pointer does nothing, so ending twice (progressEnd and then the destructor)
    // has no further effect.
    delete m_progress;
    m_progress = nullptr;
}

void QtUi::processEvents() {
    QApplication::processEvents();
}

} // namespace gui
