// Qt Quick tests of how the screens draw on the software scene graph, the
// renderer Qt Quick falls back to without working OpenGL: every surface must
// be drawn there as on OpenGL. Fixture databases, fonts and style as at start.
#include "qml_test_setup.h"

#include <QtQuickTest>

class Setup : public QmlTestSetup
{
public:
    Setup() : QmlTestSetup({.data = Data::Lookup, .softwareRenderer = true, .materialStyle = true})
    {}
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_render, Setup)
