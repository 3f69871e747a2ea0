#pragma once

// Amateur-radio functions: locators, distance and bearing, callsign and prefix functions, band and
// mode tables. Each concept has its own header beside this one.
namespace radio {}
