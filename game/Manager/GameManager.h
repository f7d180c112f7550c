#pragma once
// The drive's event hub. Road components call the static raising
// operations; the wallet, the HUD, the bus and the toll gates listen.
// Where one operation raises two events, the transaction comes first, so
// the balance is on screen before any dialog asks for coins.
//
// The events are static and outlive scenes: every listener removes itself
// when it is disabled.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

class PassengerWaypoint;

class GameManager : public engine::Component {
public:
    using OnTransactionEventHandler = engine::Event<>::Handler;
    using OnTripEventHandler = engine::Event<>::Handler;
    using OnTilangEventHandler = engine::Event<>::Handler;
    using OnFuelEventHandler = engine::Event<>::Handler;
    using OnTrafficEventHandler = engine::Event<const std::string&>::Handler;

    // The door view of the camera rig, where the officer is seen walking up.
    static constexpr int TILANG_VIEW = 3;
    static constexpr float TILANG_DELAY = 3.f; // seconds from the stop to the fine dialog

    static inline engine::Ref<GameManager> _Instance;

    static inline engine::Event<> OnTransactionStart;
    static inline engine::Event<> OnTollPaymentStart;
    static inline engine::Event<> OnTransactionEnd;
    static inline engine::Event<> OnTollPaymentEnd;
    static inline engine::Event<> OnTripEnd;
    static inline engine::Event<> OnTripStart;
    static inline engine::Event<> OnTilangEnd;
    static inline engine::Event<> OnTilangStart;
    static inline engine::Event<> OnEmptyFuelEnd;
    static inline engine::Event<> OnEmptyFuelStart;
    static inline engine::Event<const std::string&> OnTrafficStuck;
    static inline engine::Event<const std::string&> OnTrafficEnd;

    // Set by a ticket entry detector while a red-light volume is in it.
    static inline bool masukTilangArea = false;
    // The meeting point of the terminal the bus entered last; passengers
    // who got off walk there and vanish.
    static inline engine::Ref<PassengerWaypoint> terminal;

    static void StartTransaction();
    static void EndTransaction();
    static void StartTrip();
    static void EndTrip();
    // Door view, officer walks up; the fine dialog follows 3 s later. Not
    // guarded: a second call during the wait runs a second routine.
    static void StartTilang();
    static void EndTilang();
    static void StartEmptyFuel();
    static void EndEmptyFuel();
    static void StartTollPayment();
    static void PaidTollPayment();
    static void StartTrafficStuck(const std::string& text);
    static void EndTrafficStuck(const std::string& text);

    // The ticket scene; stops with the hub's object.
    engine::Routine TilangProcess();

    void OnCreate() override;
    void OnEnable() override;
};
