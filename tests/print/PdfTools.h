/*
 * Runs the poppler command-line tools pdfinfo, pdftotext, pdffonts and pdftoppm and reads their
 * standard output, so tests judge a written PDF as an outside reader would. esegui is the single
 * synchronous runner used by every helper. tutteA4 first calls pagine so that pdfinfo reports each
 * page's size. If a tool cannot run, its output is empty: pagine then gives -1, testo gives an
 * empty string, and tutteA4 gives false.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The poppler tools read back what the prints wrote, as any viewer would.
namespace pdftools {

inline QString esegui(const QString& programma, const QStringList& argomenti,
                      int* stato = nullptr) {
    QProcess p;
    p.start(programma, argomenti);
    // A timeout of -1 waits without limit, so a tool that hangs also hangs the test.
    p.waitForFinished(-1);
    if (stato)
        *stato = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString testo(const QString& pdf) {
    // "-" sends the text to standard output, and -layout keeps each table row on one line.
    return esegui(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// "Pages:" and "Page size:" of pdfinfo.
inline int pagine(const QString& pdf) {
    // mid(6) skips the six characters of "Pages:", so "Pages:  3" gives 3.
    for (const QString& riga : esegui(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
        if (riga.startsWith(QLatin1String("Pages:")))
            return riga.mid(6).trimmed().toInt();
    return -1;
}

inline bool tutteA4(const QString& pdf) {
    // -f 1 -l N makes pdfinfo print one "Page N size:" line per page. Any line starting with
    // "Page" and containing "size:" is counted.
    const QString info = esegui(QStringLiteral("pdfinfo"),
                                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                 QString::number(pagine(pdf)), pdf});
    int a4 = 0;
    int tutte = 0;
    for (const QString& riga : info.split(QLatin1Char('\n')))
        if (riga.startsWith(QLatin1String("Page")) && riga.contains(QLatin1String("size:"))) {
            ++tutte;
            a4 += riga.contains(QLatin1String("(A4)")) ? 1 : 0;
        }
    // With no size line at all the result is false, so an unreadable file never passes.
    return tutte > 0 && a4 == tutte;
}

// pdftoppm draws every page; its status says whether it could.
inline bool disegnabile(const QString& pdf, const QString& cartella) {
    int stato = -1;
    // Resolution 20 keeps the images small; they are written into cartella with the prefix "p".
    esegui(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QStringLiteral("20"), pdf, cartella + QStringLiteral("/p")},
           &stato);
    return stato == 0;
}

} // namespace pdftools
