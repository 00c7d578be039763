#include "ControlTable.h"

#include "ClickablePicture.h"
#include "ListControls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace quilbo::ui {

QRect twipsRect(const ControlEntry& declared) {
    return QRect(twipsToPixels(declared.left), twipsToPixels(declared.top),
                 twipsToPixels(declared.width), twipsToPixels(declared.height));
}

QSize twipsSize(int width, int height) {
    return QSize(twipsToPixels(width), twipsToPixels(height));
}

namespace {

QWidget* createControl(const ControlEntry& declared, QWidget* parent, const char* context) {
    const QString caption =
        declared.caption ? QCoreApplication::translate(context, declared.caption) : QString();
    switch (declared.kind) {
    case ControlKind::Label:
        return new QLabel(caption, parent);
    case ControlKind::TextBox: {
        auto* box = new QLineEdit(parent);
        // Showing a record must never shorten a name.
        box->setMaxLength(std::numeric_limits<int>::max());
        return box;
    }
    case ControlKind::DropDown:
        return new DropDown(parent);
    case ControlKind::ListBox:
        return new ListBox(parent);
    case ControlKind::Button:
        return new QPushButton(caption, parent);
    case ControlKind::Picture:
        return new ClickablePicture(parent);
    case ControlKind::VLine:
    case ControlKind::HLine: {
        auto* line = new QFrame(parent);
        line->setFrameShape(declared.kind == ControlKind::VLine ? QFrame::VLine : QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    case ControlKind::FilledBox: {
        auto* box = new QFrame(parent);
        box->setAutoFillBackground(true);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
        box->setPalette(palette);
        return box;
    }
    }
    return nullptr;
}

} // namespace

void buildControls(QWidget* window, std::span<const ControlEntry> controls, const char* context) {
    for (const ControlEntry& declared : controls) {
        QWidget* widget = createControl(declared, window, context);
        widget->setObjectName(QString::fromLatin1(declared.name));
        widget->setGeometry(twipsRect(declared));
    }
}

void missingControl(const QWidget* window, const char* name, const char* type) {
    qFatal("The window %s has no %s named %s", qPrintable(window->objectName()), type, name);
}

void setTabOrder(QWidget* window, std::span<const char* const> names) {
    QWidget* previous = nullptr;
    for (const char* name : names) {
        QWidget* next = control<QWidget>(window, name);
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void applyLabels(QWidget* window, std::span<const LabelEntry> labels,
                 std::span<const NameEntry> names, const char* context) {
    for (const LabelEntry& entry : labels) {
        auto* label = control<QLabel>(window, entry.label);
        QWidget* labelled = control<QWidget>(window, entry.control);
        // The buddy is how screen readers on Linux find a drop-down's label; the name itself is
        // set too, because Qt takes a buddy's text as the name of a text box only.
        label->setBuddy(labelled);
        labelled->setAccessibleName(label->text());
    }
    for (const NameEntry& entry : names) {
        QWidget* described = control<QWidget>(window, entry.control);
        const QString name = QCoreApplication::translate(context, entry.name);
        described->setAccessibleName(name);
        // On Linux Qt gives a drop-down's current entry as its name, and screen readers name it
        // by the label that labels it: a drop-down without a label beside it gets a hidden one.
        if (qobject_cast<QComboBox*>(described)) {
            auto* label = new QLabel(name, window);
            label->setObjectName(QStringLiteral("lbl") + described->objectName());
            label->setBuddy(described);
            label->hide();
        }
    }
}

} // namespace quilbo::ui
