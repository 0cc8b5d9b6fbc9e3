#pragma once

// Everything of platform/reactive in one include.
#include "platform/reactive/Disposable.h"
#include "platform/reactive/FrameStreams.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
