/*
 * Watches the events of the whole application and switches on `layer.enabled` for the Material
 * ripples of a control about to be highlighted. A focus event names the item itself; for mouse and
 * touch events the item is first looked up under the pointer. From there prepare() climbs through
 * the parents and searches the background and indicator of each one for ripples. A property on the
 * control marks the work as done, so later events cost little.
 */
#include "app/shell/software_ripples.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTouchEvent>

using namespace Qt::StringLiterals;

namespace {

// Set on a control once its ripples have their layer.
constexpr const char *preparedMark = "_suvarkinRipplesLayered";

bool rendersInSoftware(const QQuickWindow *window)
{
    if (!window)
        return false;
    // The window's own renderer decides; the application-wide choice answers only when the window
    // has no renderer interface.
    if (const auto *renderer = window->rendererInterface())
        return renderer->graphicsApi() == QSGRendererInterface::Software;
    return QQuickWindow::graphicsApi() == QSGRendererInterface::Software;
}

bool isRipple(const QQuickItem *item)
{
    // The name must match exactly, so a type derived from the ripple is not recognised.
    return qstrcmp(item->metaObject()->className(), "QQuickMaterialRipple") == 0;
}

void layerRipples(QQuickItem *item)
{
    if (!item)
        return;
    if (isRipple(item)) {
        QQmlProperty layer(item, u"layer.enabled"_s);
        if (!layer.read().toBool())
            layer.write(true);
        return;
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        layerRipples(child);
}

QQuickItem *itemProperty(QQuickItem *control, const char *name)
{
    return qvariant_cast<QQuickItem *>(control->property(name));
}

// The deepest visible item under `position` (window coordinates).
QQuickItem *itemAt(QQuickWindow *window, QPointF position)
{
    QQuickItem *item = window->contentItem();
    while (item) {
        // childAt() expects coordinates local to the item it is called on, so the scene position
        // is mapped anew at each level.
        const QPointF local = item->mapFromScene(position);
        QQuickItem *child = item->childAt(local.x(), local.y());
        if (!child)
            break;
        item = child;
    }
    return item;
}

} // namespace

void SoftwareRipples::install()
{
    static SoftwareRipples *watcher = nullptr;
    if (watcher || !qApp)
        return;
    watcher = new SoftwareRipples(qApp);
    qApp->installEventFilter(watcher);
}

void SoftwareRipples::prepare(QQuickItem *item)
{
    if (!item || !rendersInSoftware(item->window()))
        return;
    // The ripple sits in a control's background or indicator; the item may
    // be a label inside the control, so its holders are prepared as well.
    for (QQuickItem *control = item; control; control = control->parentItem()) {
        // Goes on instead of stopping: a marked control may sit in a holder that is not prepared
        // yet.
        if (control->property(preparedMark).toBool())
            continue;
        QQuickItem *background = itemProperty(control, "background");
        QQuickItem *indicator = itemProperty(control, "indicator");
        // Left unmarked, so a control that gets its background later is still prepared.
        if (!background && !indicator)
            continue;
        layerRipples(background);
        layerRipples(indicator);
        control->setProperty(preparedMark, true);
    }
}

// Returns false on every path, so the events still reach their receivers.
bool SoftwareRipples::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    // An item is told that it takes the focus before it shows it.
    if (type == QEvent::FocusIn) {
        // The filter sees objects of all kinds; for one that is no item the cast gives null, which
        // prepare() ignores.
        prepare(qobject_cast<QQuickItem *>(watched));
        return false;
    }
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::TouchBegin)
        return false;
    auto *window = qobject_cast<QQuickWindow *>(watched);
    if (!window || !rendersInSoftware(window))
        return false;
    const auto &points = static_cast<const QPointerEvent *>(event)->points();
    if (!points.isEmpty())
        prepare(itemAt(window, points.first().scenePosition()));
    return false;
}
