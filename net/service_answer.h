#pragma once

// How a service answered a query or a report: accepted means its answer
// carried code "0" (and, for the version service, a usable address).
enum class ServiceAnswer { kAccepted, kRefused };
