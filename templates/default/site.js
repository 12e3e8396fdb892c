// Filters a list of links as the visitor types: the links whose text holds every word typed stay.
document.querySelectorAll('input[data-filter]').forEach(function (input) {
  var list = document.querySelector(input.dataset.filter);
  if (!list) return;
  input.addEventListener('input', function () {
    var words = input.value.toLowerCase().split(/\s+/).filter(Boolean);
    list.querySelectorAll('a').forEach(function (link) {
      var text = (link.textContent + ' ' + (link.querySelector('img') ? link.querySelector('img').alt : '')).toLowerCase();
      link.hidden = !words.every(function (word) { return text.indexOf(word) >= 0; });
    });
  });
});
