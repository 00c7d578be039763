#pragma once

#include <QString>

namespace quilbo {

// The read-only files that come with the editor: the help it shows and the sample game it offers
// at the first start. Installed, they lie under share/ beside the program's bin folder; in a
// build, beside the program itself. Each lookup takes the program's folder and gives the path
// found, or an empty text when neither place holds it.
QString helpTextPath(const QString& programDirectory);
struct HelpText {
    QString text;
    QString problem; // for the user, when the help cannot be shown
};
// The text of help.txt (UTF-8), or why it cannot be shown.
HelpText readHelpText(const QString& programDirectory);
// A folder that holds both game files.
QString sampleGameFolder(const QString& programDirectory);

// The user's own copy of the sample game: <the user's data folder>/sample.
QString sampleCopyFolder();

struct SampleCopyResult {
    bool ok = false;
    bool copied = false; // false when an earlier copy was there and is opened as it is
    QString message;     // for the user, when !ok
};
// Makes `copy` a game of its own from the sample game in `sample`, which is only read. A copy
// made earlier (both files there) is left as it is, with the user's changes; a file missing from
// it is copied, never one that is there. The copies can be written by the user. When a copy
// fails, the files this call made are removed again, so that nothing has changed.
SampleCopyResult copySampleGame(const QString& sample, const QString& copy);

} // namespace quilbo
