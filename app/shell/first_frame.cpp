#include "app/shell/first_frame.h"

#include <QQuickWindow>
#include <memory>

void afterFirstFrame(QQuickWindow *window, std::function<void()> work)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window,
                                   [connection, work = std::move(work)] {
                                       QObject::disconnect(*connection);
                                       work();
                                   });
}
