#pragma once

#include "base/Ui.h"

#include <QElapsedTimer>

namespace cli {

// The command line's Ui: messages go to standard error; questions are answered Yes by
// --yes, asked on the terminal when there is one, and answered No otherwise. Progress is a
// counter line on a terminal and silent elsewhere.
class ConsoleUi : public base::Ui {
public:
    explicit ConsoleUi(bool answerYes);

    Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title) override;
    QString chooseFile(const QString& title, const QString& filter) override;
    QString chooseFolder(const QString& title) override;
    void progressBegin(const QString& title, int steps) override;
    void progressStep(int step, const QString& line1, const QString& line2 = {}) override;
    void progressEnd() override;

    // Questions are answered Yes from now on: a command's own --yes.
    void answerYes() { m_answerYes = true; }

    // Questions are answered No without asking, even on a terminal: for a command that runs
    // unattended from start to end, or whose only questions are about windows it has not.
    void neverAsk() {
        m_ask = false;
        m_unattended = true;
    }

    // How many messages of each kind were shown (a failure is reported as exit status 1).
    int criticalCount() const { return m_critical; }
    int warningCount() const { return m_warnings; }

private:
    bool m_answerYes;
    bool m_terminal;
    bool m_ask;
    bool m_unattended = false;
    QString m_progressTitle;
    int m_progressSteps = 0;
    bool m_progressShown = false;
    QElapsedTimer m_lastDraw;
    int m_critical = 0;
    int m_warnings = 0;
};

} // namespace cli
