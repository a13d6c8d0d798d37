// Keeps the Material style's ripple (the hover, press and keyboard-focus
// highlight of buttons, menu entries, drop-downs and switches) on its control
// under the software scene graph. That renderer draws a ripple that changes
// at the window's top-left corner: it updates the ripple's nodes from a
// parent whose place it has not recorded. Drawn in a layer of its own, the
// ripple's origin is the ripple itself, so each ripple gets a layer just
// before its control can highlight: when the control takes the focus or the
// pointer reaches it. Other renderers are left alone.
#pragma once

#include <QObject>

class QQuickItem;
class QQuickWindow;

class SoftwareRipples : public QObject
{
    Q_OBJECT

public:
    // Watches every window of the application; call once the application
    // object exists.
    static void install();

    // Gives the ripples of `item` and of the controls that hold it a layer
    // when `item`'s window renders in software.
    static void prepare(QQuickItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
