/*
 * Plays the Ui for tests. Every message is recorded, questions take their answers from a queue
 * filled by script(), and file or folder requests take theirs from a queue filled by scriptFile().
 */
#include "base/ScriptedUi.h"

namespace base {

void ScriptedUi::script(std::initializer_list<Answer> answers) {
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

Ui::Answer ScriptedUi::message(const QString& text, Icon icon, Buttons buttons,
                               const QString& title) {
    m_messages.push_back({text, icon, buttons, title});
    // A plain Ok message uses up no scripted answer, so a script lists only the answers to real
    // questions.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (m_answers.empty())
        return m_defaultAnswer;
    Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QString ScriptedUi::chooseFile(const QString&, const QString&) {
    if (m_files.empty())
        return {};
    QString path = m_files.front();
    m_files.pop_front();
    return path;
}

// Folders come from the same queue as files.
QString ScriptedUi::chooseFolder(const QString& title) { return chooseFile(title, {}); }

void ScriptedUi::progressBegin(const QString&, int) { m_progressSteps = 0; }

void ScriptedUi::progressStep(int, const QString&, const QString&) { ++m_progressSteps; }

void ScriptedUi::progressEnd() {}

QStringList ScriptedUi::texts() const {
    QStringList result;
    for (const Message& m : m_messages)
        result << m.text;
    return result;
}

} // namespace base
