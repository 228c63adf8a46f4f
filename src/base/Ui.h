#pragma once

#include <QString>
#include <QStringList>

namespace base {

// The user-interaction port. Core code never touches a widget: it asks an injected Ui to
// show a message, ask a question, pick a file or show progress. The desktop program
// implements it with message boxes and dialogs, the command line with standard error and
// --yes, the tests with ScriptedUi.
class Ui {
public:
    enum class Icon { None, Critical, Exclamation, Information, Question };
    enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Ui() = default;

    // Shows a message; returns the button chosen (Ok for a plain message).
    virtual Answer message(const QString& text, Icon icon, Buttons buttons,
                           const QString& title) = 0;

    // Asks for a file to open or a folder; an empty result means the user cancelled.
    virtual QString chooseFile(const QString& title, const QString& filter) = 0;
    virtual QString chooseFolder(const QString& title) = 0;

    // The progress window: a title, an overall bar of `steps` steps, one or two lines.
    virtual void progressBegin(const QString& title, int steps) = 0;
    virtual void progressStep(int step, const QString& line1, const QString& line2 = {}) = 0;
    virtual void progressEnd() = 0;

    // Lets pending window events run during long work; a no-op outside the desktop.
    virtual void processEvents() {}

    // The user asked to stop long work (Cancel of the progress window). Work over many agents
    // looks at it between agents and stops there: the agent in hand is taken back by its own
    // transaction, and the closing message says what was done.
    virtual bool cancelled() const { return false; }
    // What cancelled work tells the user at its end: `done` of `total` agents were completed.
    void reportCancelled(int done, int total);

    // Convenience forms of message().
    void critical(const QString& text, const QString& title);
    void warning(const QString& text, const QString& title);
    void information(const QString& text, const QString& title);
    bool confirm(const QString& text, const QString& title);
};

// The program's title, used as the title of its messages.
QString programTitle();

} // namespace base
