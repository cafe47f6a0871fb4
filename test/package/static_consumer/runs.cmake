# SPDX-License-Identifier: MIT
set(consumer_runs
  "static_c|1252|Example Viewer, 1280"
  "static_pkg_config|1252|Example Viewer, 1280"
  # A lead byte at a line's end hides the next line under code page 932.
  "first_call_threads|1252|x=1"
  "first_call_threads|932|x not found")
