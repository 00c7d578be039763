#pragma once

#include <QDialog>

class QPushButton;

namespace quilbo::settings {

// The box beside the Options window at start-up, when the editor knows no game folder: it says
// what to choose there, and offers the sample game or the desktop's folder dialog instead.
class FirstStartGuide : public QDialog {
    Q_OBJECT
public:
    // `sampleInstalled` false: the sample game button is off, saying why.
    FirstStartGuide(bool sampleInstalled, QWidget* optionsWindow);

Q_SIGNALS:
    void useSampleGameChosen();
    void browseChosen();

private:
    QPushButton* useSample_ = nullptr;
    QPushButton* browse_ = nullptr;
};

} // namespace quilbo::settings
