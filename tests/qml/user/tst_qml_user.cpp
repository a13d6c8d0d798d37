// Qt Quick Test runner for the screens of the student's own work: the
// fixture dictionaries as the data layer, and a user store in a temporary
// folder (never the user's own data location), opened as at start.
#include "qml_test_setup.h"

#include <QtQuickTest>

class Setup : public QmlTestSetup
{
public:
    Setup() : QmlTestSetup({.data = Data::Lookup, .userStore = true}) {}
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_user, Setup)
