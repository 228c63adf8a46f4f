#pragma once

#include "base/Ui.h"

#include <QList>
#include <deque>

namespace base {

// A Ui that records every message and answers questions from a script, for tests and
// unattended runs. Questions beyond the script get the default answer.
class ScriptedUi : public Ui {
public:
    struct Message {
        QString text;
        Icon icon;
        Buttons buttons;
        QString title;
    };

    explicit ScriptedUi(Answer defaultAnswer = Answer::No) : m_defaultAnswer(defaultAnswer) {}

    void script(std::initializer_list<Answer> answers);
    void scriptFile(const QString& path) { m_files.push_back(path); }

    Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title) override;
    QString chooseFile(const QString& title, const QString& filter) override;
    QString chooseFolder(const QString& title) override;
    void progressBegin(const QString& title, int steps) override;
    void progressStep(int step, const QString& line1, const QString& line2 = {}) override;
    void progressEnd() override;

    const QList<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    bool saw(const QString& text) const { return texts().contains(text); }
    void clear() { m_messages.clear(); }
    int progressSteps() const { return m_progressSteps; }

private:
    Answer m_defaultAnswer;
    std::deque<Answer> m_answers;
    std::deque<QString> m_files;
    QList<Message> m_messages;
    int m_progressSteps = 0;
};

} // namespace base
