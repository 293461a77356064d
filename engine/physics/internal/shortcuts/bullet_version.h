// The shortcuts in this folder reproduce Bullet 3.24 bit for bit. Built against another Bullet,
// each stops the build, naming itself, until it has been checked against that Bullet again.
#pragma once

#include <LinearMath/btScalar.h>

#define COMMANDO_CHECKED_AGAINST_BULLET(file)                                                     \
  static_assert(BT_BULLET_VERSION == 324, file                                                    \
                " reproduces Bullet 3.24 and this is another Bullet: re-check it (its test runs " \
                "it against the plain library), then update the version in bullet_version.h")
