/*
 * Connects the current location, the build button, the refill service and the scene token. Start
 * wires the buttons and attaches the location that exists by then. From there a completed location
 * leads through ReplaceLocation back to Attach, so the next one is wired the same way. AwardPoints
 * changes the saved points first and only then shows the fly-in, so the animation never decides
 * how many points there are. Status only reads.
 */
#include "construction/host/MetaConstructionHost.h"

#include "construction/host/BuildButtonAttractor.h"
#include "construction/host/MetaTemplates.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::Meta {

namespace {

// A value without a text comes out as its number, so the status line still shows it.
template <class E>
std::string TextOf(E value) {
    return std::string(Platform::Enums::TextOf(value).value_or(std::to_string(static_cast<int>(value))));
}

} // namespace

void MetaConstructionHost::Construct(std::shared_ptr<IdleMetaSystem> idleMetaSystem, std::shared_ptr<LocationsData> locationsData,
                                     std::shared_ptr<MetaConstructionToken> token,
                                     std::optional<std::shared_ptr<Core::RefilingServant>> refilingServant) {
    _idleMetaSystem = std::move(idleMetaSystem);
    _locationsData = std::move(locationsData);
    _token = std::move(token);
    // The refill service is optional: without it this becomes null, points are still added, and
    // the fly-in and the spawn position are skipped.
    _refilingServant = refilingServant.value_or(nullptr);
}

void MetaConstructionHost::Start() {
    if (BuildButton* button = _buildButton.Get()) {
        button->Initialize();
    }
    // The button is initialised above before Attach hands it to the location.
    if (MetaLocationController* location = Location()) {
        Attach(*location);
    }
    if (Platform::Button* add = _addPointsButton.Get()) {
        add->OnClick().Subscribe(*this, [this](Platform::Unit) { AwardPoints(AwardStep); });
    }
    if (Platform::Button* close = _closeButton.Get()) {
        close->OnClick().Subscribe(*this, [this](Platform::Unit) {
            if (_token) {
                _token->Finish(MetaConstructionToken::Type::Close);
            }
        });
    }
    AddToRefilingServant();
    ShowTitle();
}

void MetaConstructionHost::OnDestroy() {
    // The service was given a Ref to this component, so the entry is taken out as the component
    // goes.
    if (_refilingServant) {
        _refilingServant->RemoveRefillSpawnerPosition(this);
    }
}

MetaLocationController* MetaConstructionHost::Location() const {
    return _idleMetaSystem ? _idleMetaSystem->CurrentMetaLocationController.Get() : nullptr;
}

// Has to run for every new location: both the button and the completion subscription are tied to
// one controller instance and do not carry over to its successor.
void MetaConstructionHost::Attach(MetaLocationController& location) {
    if (BuildButton* button = _buildButton.Get()) {
        location.AddBuildButton(*button);
    }
    // The module shows the next location only at its next start; the host puts it up a second
    // after this one was completed.
    location.LocationCompleted().Subscribe(*this, [this](Platform::Unit) {
        // Further completion signals during the one-second wait find the flag set and start no
        // second replacement.
        if (!_replacing) {
            _replacing = true;
            StartTask(ReplaceLocation());
        }
    });
}

Platform::Task<> MetaConstructionHost::ReplaceLocation() {
    co_await Platform::Delay(1.0);
    _replacing = false;
    if (MetaLocationController* old = Location()) {
        old->GetGameObject().Destroy();
    }
    // The system pointer needs no check: the task is started only from Attach, which first runs
    // when Location() has found a controller through that same pointer.
    MetaLocationController& next = _idleMetaSystem->InstantiateLocation();
    Attach(next);
    ShowTitle();
}

void MetaConstructionHost::ShowTitle() {
    Platform::Text* title = _title.Get();
    const MetaLocationsConfig* config = _locationsData ? _locationsData->Config() : nullptr;
    if (title == nullptr || config == nullptr) {
        return;
    }
    // FindLocation is the lookup that does not log, so a type without a record just leaves the
    // title as it was.
    if (const LocationConfig* location = config->FindLocation(_locationsData->CurrentLocation.Item1)) {
        title->SetText(MetaTemplates::DisplayName(location->Location));
    }
}

bool MetaConstructionHost::AwardPoints(int32_t count) {
    if (!_locationsData) {
        return false;
    }
    // Read before the points are added, because the transaction carries the old value and the
    // difference. If the value goes from 30 to 40, it gets 30 and 40 - 30 = 10.
    const int32_t before = _locationsData->BuildingPoints.Value();
    if (!_locationsData->AddConstructionPoint(count)) {
        return false;
    }
    if (_refilingServant) {
        _refilingServant->AddRefillTransaction(std::make_shared<Core::RefillTransaction>(
            _spawnerName, BuildButtonAttractor::Name, before, _locationsData->BuildingPoints.Value() - before, _pointIcon));
        // Started but not awaited: the caller gets true at once while the icons are still flying.
        StartTask(_refilingServant->ShowRefillingAsync(DestroyToken()));
    }
    return true;
}

std::string MetaConstructionHost::Status() const {
    if (!_locationsData) {
        return "no section";
    }
    const LocationsData& data = *_locationsData;
    std::string line = "location " + TextOf(data.CurrentLocation.Item1);
    if (data.CurrentConstruction) {
        line += " current " + TextOf(data.CurrentConstruction->ConstructionType) + " fullness " +
                std::to_string(data.CurrentConstruction->Fullness);
    } else {
        line += " current none fullness 0";
    }
    line += " points " + std::to_string(data.BuildingPoints.Value());
    if (const BuildButton* button = _buildButton.Get()) {
        line += " inflight " + std::to_string(button->InFlight()) + " counter " + std::to_string(button->ConstructionPointsCount()) +
                " spawn " + std::to_string(button->SpawnCount());
    }
    line += " repeat " + std::string(data.RepeatModeEnabled ? "1" : "0") + " chain " + std::to_string(data.LocationRepeatChain.size()) +
            " completed " + std::to_string(data.CompletedLocations.size());
    // What the location holds: unspent points plus the points spent on it, and how many of those
    // values are below 0 (none ever should be).
    int64_t total = data.BuildingPoints.Value();
    // Unspent points count as one of the checked values. With 5 points and fullness values 20 and
    // -3 the line ends up with total 5 + 20 - 3 = 22 and negative 1. Null entries are skipped, and
    // the 64-bit total leaves room for sums beyond 32 bits.
    int negative = data.BuildingPoints.Value() < 0 ? 1 : 0;
    if (data.CurrentLocation.Item2) {
        for (const auto& entry : *data.CurrentLocation.Item2) {
            if (entry) {
                total += entry->Fullness;
                negative += entry->Fullness < 0 ? 1 : 0;
            }
        }
    }
    line += " total " + std::to_string(total) + " negative " + std::to_string(negative);
    std::string chain;
    for (LocationType type : data.LocationRepeatChain) {
        chain += (chain.empty() ? "" : ",") + TextOf(type);
    }
    // An empty chain prints as "-", so the word "order" is always followed by a value.
    line += " order " + (chain.empty() ? std::string("-") : chain);
    return line;
}

Platform::RectTransform* MetaConstructionHost::SpawnRectTransform() const {
    // Null without the add button; the icons then have no start rectangle from here.
    Platform::Button* add = _addPointsButton.Get();
    return add != nullptr ? add->GetGameObject().GetComponent<Platform::RectTransform>() : nullptr;
}

void MetaConstructionHost::AddToRefilingServant() {
    if (_refilingServant) {
        _refilingServant->AddRefillSpawnerPosition(Platform::Ref<Core::IRefillingSpawnPositionInfo>(this));
    }
}

} // namespace Veltrane::Meta
