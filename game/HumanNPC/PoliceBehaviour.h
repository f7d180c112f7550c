#pragma once
// The police officer who walks up to the driver's window with a ticket,
// so far only as the AI registry keeps his template: his walk and his
// ticket come with the ticket work.

#include "engine/core/Component.h"

class PoliceBehaviour : public engine::Component {};
