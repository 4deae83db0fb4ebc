# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

# Who the project is, for the menu entry, the AppStream metadata, the Debian
# package and the window: the one place to set them.
#
# TESSALY_APP_ID is the project's reverse-DNS id: the AppStream component id
# and the base name of the installed menu entry (<id>.desktop), metadata
# (<id>.metainfo.xml) and icons (<id>.png), and the window's class, so that a
# task bar matches the window to its menu entry. It must never change once
# released (software centres and user settings key on it). The project has no
# domain of its own; io.github.<owner>.<project> is the form AppStream and the
# software centres accept for a project known by its repository's address.
#
# The rest are PLACEHOLDERS on example.org until the project is published:
# set them here (or with -D...) to the real web page, the address where
# docs/screens/ is published, and the package's maintainer.
set(TESSALY_APP_ID "io.github.tessaly.Tessaly" CACHE STRING "Reverse-DNS id of the project")
set(TESSALY_HOMEPAGE "https://tessaly.example.org/" CACHE STRING
    "The project's web page (placeholder)")
set(TESSALY_SCREENS_URL "${TESSALY_HOMEPAGE}screens" CACHE STRING
    "Where docs/screens/ is published (placeholder)")
set(TESSALY_MAINTAINER "The Tessaly developers <tessaly@example.org>" CACHE STRING
    "The Debian package's maintainer (placeholder)")
