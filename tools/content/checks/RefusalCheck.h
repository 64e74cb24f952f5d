#pragma once
// The check that a place's refusals name what it really waits for. A refusal's phrase names in
// its key what is missing: "<what refuses>_needs_<things>" (the door's "door_needs_chart"), the
// things being the names a condition tests, joined by "_" (an object of another place by its own
// name: "bureau.telephone" is "telephone"). Such a phrase must be said below a condition
// (isininventory, isinjournal, isenable, isvisible) that tests exactly those things, and below an
// item's or a picture's test only on its "false" branch: a refusal that names what the script
// does not test sends the player after the wrong thing. A phrase said on that "false" branch is
// a refusal, and must be named so.

#include <memory>

#include "tools/content/scripts/ScriptChecks.h"

std::unique_ptr<ScriptCheck> MakeRefusalCheck();
