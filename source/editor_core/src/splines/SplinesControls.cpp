/*
 * Only a constructor that hands the parent to ServiceLifecycle, and a defaulted destructor.
 */
#include <editor_core/splines/SplinesControls.h>

SplinesControls::SplinesControls(QObject *parent)
    : ServiceLifecycle(parent)
{
}

SplinesControls::~SplinesControls() = default;
