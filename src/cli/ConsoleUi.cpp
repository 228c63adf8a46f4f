/*
 * Implements the console side of the application's Ui. Every message, question and progress line
 * is written to standard error through one shared stream, which leaves standard output free for a
 * command's results. The constructor decides once whether stdin and stderr are both terminals, and
 * that choice governs whether questions are put and whether progress is drawn. message() first
 * ends any open progress line, then counts critical and exclamation messages for the exit status.
 * It then takes its answer from --yes, from the neverAsk state or from a typed reply.
 * progressBegin, progressStep and progressEnd go in that order around one job.
 */
#include "cli/ConsoleUi.h"

#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace cli {

namespace {
// One stream on stderr, created on first use and shared by every method. Writes are flushed
// wherever they must appear at once, such as before reading a reply.
QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}
} // namespace

// Questions are asked only when both stderr, where the prompt appears, and stdin, where the answer
// is read, are terminals. neverAsk() can later turn m_ask off.
ConsoleUi::ConsoleUi(bool answerYes)
    : m_answerYes(answerYes), m_terminal(isatty(fileno(stderr)) && isatty(fileno(stdin))),
      m_ask(m_terminal) {}

base::Ui::Answer ConsoleUi::message(const QString& text, Icon icon, Buttons buttons,
                                    const QString&) {
    // A progress line is drawn with \r and no newline, so the message would overwrite it. Ending
    // the line first keeps both visible.
    if (m_progressShown) {
        err() << '\n';
        m_progressShown = false;
    }
    if (icon == Icon::Critical)
        ++m_critical;
    if (icon == Icon::Exclamation)
        ++m_warnings;
    // Carriage returns become newlines, so text built with \r prints on separate lines instead of
    // overwriting itself.
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    err() << shown << '\n';
    err().flush();
    // A message with only Ok asks nothing, so it returns without prompting, whatever --yes or the
    // terminal state.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (m_answerYes) {
        err() << "-> Sì (--yes)\n";
        return Answer::Yes;
    }
    if (!m_ask) {
        // The question was not put to anybody: the answer taken is shown with it.
        err() << (m_unattended ? "-> No\n"
                               : "-> No (nessun terminale per rispondere; l'opzione globale "
                                 "--yes risponde Sì)\n");
        err().flush();
        return Answer::No;
    }
    const bool cancel = buttons == Buttons::YesNoCancel;
    err() << (cancel ? "[s/n/a] " : "[s/n] ");
    err().flush();
    QTextStream in(stdin);
    // The reply is trimmed and lowercased, then matched on its first letter. s or y means Yes, a
    // means Cancel only when Cancel was offered, and anything else, including an empty line or end
    // of input, is No. For example "  Sì" gives Yes, and "a" on a yes/no question gives No.
    const QString answer = in.readLine().trimmed().toLower();
    if (answer.startsWith(QLatin1Char('s')) || answer.startsWith(QLatin1Char('y')))
        return Answer::Yes;
    if (cancel && answer.startsWith(QLatin1Char('a')))
        return Answer::Cancel;
    return Answer::No;
}

// Returns an empty path: the console offers no file picker.
QString ConsoleUi::chooseFile(const QString&, const QString&) {
    return {};
}

QString ConsoleUi::chooseFolder(const QString&) {
    return {};
}

void ConsoleUi::progressBegin(const QString& title, int steps) {
    m_progressTitle = title;
    m_progressSteps = steps;
    // Invalidating the timer makes the first step of a new job draw at once.
    m_lastDraw.invalidate();
}

void ConsoleUi::progressStep(int step, const QString& line1, const QString& line2) {
    if (!m_terminal)
        return;
    // Redrawing at every step would cost more than the work on fast steps.
    if (m_lastDraw.isValid() && m_lastDraw.elapsed() < 100 && step < m_progressSteps)
        return;
    // The final step (step equal to or past the total) always draws, so the bar ends full even
    // when steps arrive less than 100 ms apart.
    m_lastDraw.start();
    const int width = 30;
    // The filled cells are proportional to step over the total, capped at the 30-cell width. Step
    // 7 of 20 gives 7*30/20 = 10 '#' and 20 '.'. A total of zero or less draws an empty bar.
    const int filled = m_progressSteps > 0 ? std::min(width, step * width / m_progressSteps) : 0;
    QString line = QStringLiteral("\r%1 [%2%3] %4/%5 %6")
                       .arg(m_progressTitle, QString(filled, QLatin1Char('#')),
                            QString(width - filled, QLatin1Char('.')))
                       .arg(step)
                       .arg(m_progressSteps)
                       .arg(line2.isEmpty() ? line1 : line1 + QStringLiteral(" - ") + line2);
    // The line is cut at 160 characters and ended with the ANSI erase-to-end-of-line code, so a
    // shorter line leaves no tail of a longer earlier one.
    err() << line.left(160) << "\x1b[K";
    err().flush();
    m_progressShown = true;
}

void ConsoleUi::progressEnd() {
    if (m_progressShown) {
        err() << '\n';
        err().flush();
    }
    m_progressShown = false;
}

} // namespace cli
