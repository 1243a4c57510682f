#pragma once
#include <string>

// Where an update is prepared: a folder beside the product folder, on the
// same volume, so that switching over is a rename. Its name and the new
// tree's path inside it are shorter than the product folder's name, so no
// entry meets a path-length limit there that it would not meet in place.
struct StagingArea {
  std::string root;     // <base>\Corvanta.stage
  std::string newTree;  // the new installation, extracted and checked
  std::string oldTree;  // the earlier installation, once switched out
  std::string journal;  // the switch's progress, read by a later start
};

StagingArea StagingAreaOf(const std::string& productFolder);
