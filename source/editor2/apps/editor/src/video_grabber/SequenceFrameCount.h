#pragma once

// How many frames a sequence takes of a track `length` units long, a unit lasting `unit_time`
// seconds, at `rate` frames a second: frames at 0, 1 / rate seconds, 2 / rate seconds, ... up to
// the track's end and none after it; at most `limit`. A track of length 0 or less (or not a
// number) gives the one frame at 0.
//
// Counted exactly from the three numbers as given, so a length of whole frames keeps its last
// frame however long the track, and no frame is added past its end.
int sequenceFrameCount(float length, float unit_time, double rate, int limit);
